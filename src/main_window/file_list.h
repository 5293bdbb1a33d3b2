// File1: the hidden file list. It holds the names of the files (not folders) in its
// folder that match its pattern, in the found-files order, and raises an event when
// its folder or its pattern changes. It keeps the folder's listing: another pattern
// filters it, and the folder is read again only once it may have changed. The names
// are listed when first asked for after a change of folder or pattern or a refresh,
// not when these are set, and then stay as they are until the next such change.
#pragma once

#include "engine/file_pattern.h"
#include "engine/matching_files.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace tavrel::main_window {

using engine::FoundFiles;
using engine::kListCapacity;
using engine::ListedName;

class FileList : public QWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QByteArray folder() const { return m_folder; }
    // Lists another folder; raises folderChanged when it differs from the current one.
    // A listing of that folder just read (by Dir1) is taken as it is, not read again.
    void setFolder(const QByteArray& folder,
                   std::shared_ptr<engine::FolderListing> justRead = nullptr);

    QString pattern() const { return m_patternText; }
    // Applies another pattern; raises patternChanged when it differs. A pattern with a
    // folder separator is refused (false), and the previous one stays in force.
    bool setPattern(const QString& pattern);

    // Reads the folder again with the current pattern.
    void refresh();

    int count() const { return entries().count(); }
    const platform::FileName& entry(int position) const { return entries()[position].name; }
    const FoundFiles& entries() const;

Q_SIGNALS:
    void folderChanged();
    void patternChanged();

private:
    QByteArray m_folder;
    QString m_patternText;
    engine::FilePattern m_pattern;
    mutable std::shared_ptr<engine::FolderListing> m_listing;
    mutable FoundFiles m_entries;
    mutable bool m_entriesValid = false;
};

} // namespace tavrel::main_window
