#include "main_window/found_files_model.h"

namespace tavrel::main_window {

FoundFilesModel::FoundFilesModel(QObject* parent) : QAbstractListModel(parent)
{
    setObjectName(QStringLiteral("File1"));
}

int FoundFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FoundFilesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return at(index.row()).text;
    return {};
}

void FoundFilesModel::setStart(const QByteArray& folder, const QString& pattern,
                               std::shared_ptr<engine::FolderListing> justRead)
{
    m_folder = folder;
    if (!pattern.contains(u'/')) {
        m_patternText = pattern;
        m_pattern = engine::FilePattern(pattern);
    }
    m_listing = justRead && justRead->folder() == folder ? std::move(justRead) : nullptr;
}

void FoundFilesModel::setFolder(const QByteArray& folder,
                                std::shared_ptr<engine::FolderListing> justRead)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_listing = justRead && justRead->folder() == folder ? std::move(justRead) : nullptr;
    list();
    Q_EMIT folderChanged();
}

bool FoundFilesModel::setPattern(const QString& pattern)
{
    if (pattern.contains(u'/'))
        return false;
    if (pattern == m_patternText)
        return true;
    m_patternText = pattern;
    m_pattern = engine::FilePattern(pattern);
    list();
    Q_EMIT patternChanged();
    return true;
}

void FoundFilesModel::relist()
{
    m_listing = nullptr;
    list();
}

void FoundFilesModel::list()
{
    beginResetModel();
    m_positions.clear();
    if (!m_pattern.isEmpty()) {
        // The kept listing serves only while the folder's watch and times show that no
        // other program changed the folder since it was read.
        if (!m_listing || !m_listing->isCurrent())
            m_listing = engine::FolderListing::read(m_folder);
        if (m_listing)
            m_positions = m_listing->matching(m_pattern);
    }
    endResetModel();
}

std::vector<QByteArray> FoundFilesModel::names() const
{
    std::vector<QByteArray> names;
    names.reserve(m_positions.size());
    for (const quint32 position : m_positions)
        names.push_back(m_listing->file(position).name.bytes);
    return names;
}

} // namespace tavrel::main_window
