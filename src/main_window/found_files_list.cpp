#include "found_files_list.h"

#include <algorithm>

namespace tavrel::main_window {
namespace {

bool entryLess(const ListedName& a, const ListedName& b)
{
    return platform::FileNameOrder::less(a.key, a.name, b.key, b.name);
}

} // namespace

int FoundFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FoundFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_entries[index.row()].name.text;
    return {};
}

void FoundFilesModel::clear()
{
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

bool FoundFilesModel::add(ListedName entry)
{
    if (count() >= kListCapacity)
        return false;
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry, entryLess);
    const int row = static_cast<int>(place - m_entries.begin());
    beginInsertRows({}, row, row);
    m_entries.insert(place, std::move(entry));
    endInsertRows();
    return true;
}

void FoundFilesModel::addAll(const std::vector<ListedName>& entries)
{
    if (entries.empty())
        return;
    beginResetModel();
    const size_t room = static_cast<size_t>(kListCapacity) - m_entries.size();
    const size_t taken = std::min(room, entries.size());
    const size_t oldSize = m_entries.size();
    m_entries.insert(m_entries.end(), entries.begin(), entries.begin() + taken);
    // Entries from the file list arrive sorted already; merging keeps that cheap.
    const auto middle = m_entries.begin() + static_cast<std::ptrdiff_t>(oldSize);
    if (!std::is_sorted(middle, m_entries.end(), entryLess))
        std::stable_sort(middle, m_entries.end(), entryLess);
    std::inplace_merge(m_entries.begin(), middle, m_entries.end(), entryLess);
    endResetModel();
}

FoundFilesList::FoundFilesList(QWidget* parent) : QListView(parent)
{
    setModel(&m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool FoundFilesList::addItem(const platform::FileName& name)
{
    return m_model.add({name, platform::FileNameOrder::foldedText(name.text)});
}

} // namespace tavrel::main_window
