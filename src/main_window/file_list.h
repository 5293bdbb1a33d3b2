// File1: the hidden file list. It holds the names of the files (not folders) in its
// folder that match its pattern, in the found-files order, and raises an event when
// its folder or its pattern changes.
#pragma once

#include "file_pattern.h"
#include "matching_files.h"

#include <QWidget>
#include <vector>

namespace tavrel::main_window {

using engine::kListCapacity;
using engine::ListedName;

class FileList : public QWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QByteArray folder() const { return m_folder; }
    // Lists another folder; raises folderChanged when it differs from the current one.
    void setFolder(const QByteArray& folder);

    QString pattern() const { return m_patternText; }
    // Applies another pattern; raises patternChanged when it differs. A pattern with a
    // folder separator is refused (false), and the previous one stays in force.
    bool setPattern(const QString& pattern);

    // Reads the folder again with the current pattern.
    void refresh();

    int count() const { return static_cast<int>(m_entries.size()); }
    const platform::FileName& entry(int position) const { return m_entries[position].name; }
    const std::vector<ListedName>& entries() const { return m_entries; }

Q_SIGNALS:
    void folderChanged();
    void patternChanged();

private:
    QByteArray m_folder;
    QString m_patternText;
    platform::FilePattern m_pattern;
    std::vector<ListedName> m_entries;
};

} // namespace tavrel::main_window
