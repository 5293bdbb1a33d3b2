// File1: the found-files listing as a model. It owns the folder, the pattern, the kept
// listing of the folder and the capacity cut, and serves List1 as its view. Another
// pattern filters the kept listing; the folder is read again only once it may have
// changed. Every change of folder or pattern, and every relist, resets the model in one
// step; Label2 follows the resets.
#pragma once

#include "engine/file_pattern.h"
#include "engine/matching_files.h"

#include <QAbstractListModel>
#include <memory>
#include <vector>

namespace tavrel::main_window {

using engine::kListCapacity;

class FoundFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FoundFilesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QByteArray folder() const { return m_folder; }
    // Lists another folder; nothing happens when it is the current one. A listing of
    // that folder just read (by Dir1) is taken as it is, not read again.
    void setFolder(const QByteArray& folder,
                   std::shared_ptr<engine::FolderListing> justRead = nullptr);

    QString pattern() const { return m_patternText; }
    // Applies another pattern and lists anew; nothing happens when it is the current
    // one. A pattern with a folder separator is refused (false), and the previous one
    // stays in force.
    bool setPattern(const QString& pattern);

    // The folder and pattern to start from, listed only at the first change or relist:
    // the window starts with an empty list.
    void setStart(const QByteArray& folder, const QString& pattern,
                  std::shared_ptr<engine::FolderListing> justRead = nullptr);

    // Reads the folder again and lists what the pattern finds there.
    void relist();

    int count() const { return static_cast<int>(m_positions.size()); }
    const platform::FileName& at(int row) const
    {
        return m_listing->file(m_positions[static_cast<size_t>(row)]).name;
    }
    // The exact names, in list order.
    std::vector<QByteArray> names() const;

Q_SIGNALS:
    void folderChanged();
    void patternChanged();

private:
    // Lists the kept listing through the pattern, in one reset.
    void list();

    QByteArray m_folder;
    QString m_patternText;
    engine::FilePattern m_pattern;
    std::shared_ptr<engine::FolderListing> m_listing;
    // Positions in the listing, in the found-files order, cut at the capacity.
    std::vector<quint32> m_positions;
};

} // namespace tavrel::main_window
