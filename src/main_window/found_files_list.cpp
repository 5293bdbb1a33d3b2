/*
 * Shows a list whose rows are light references: each points either into the file list's listing or
 * into m_added, which holds the entries placed one by one. setAll() replaces every row with
 * positions from one listing, and add() can then slip single entries in between. FoundFilesList is
 * the view that owns this model and passes its calls on.
 */
#include "main_window/found_files_list.h"

#include <algorithm>

namespace tavrel::main_window {

int FoundFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FoundFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return at(index.row()).text;
    return {};
}

void FoundFilesModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_listing = nullptr;
    m_added.clear();
    endResetModel();
}

bool FoundFilesModel::add(ListedName entry)
{
    if (count() >= kListCapacity)
        return false;
    const auto collation = platform::NameCollation::forCurrentLocale();
    // The search needs the rows already in collation order, and an entry goes after its equals:
    // adding b to a, b, c gives row 2.
    const auto place =
        std::upper_bound(m_rows.begin(), m_rows.end(), entry, [&](const ListedName& a, Row b) {
            const ListedName& other = this->entry(b);
            return collation->less(a.name, a.key, other.name, other.key);
        });
    const int row = static_cast<int>(place - m_rows.begin());
    beginInsertRows({}, row, row);
    // The row gets the index that push_back() is about to fill, so the rows stay sorted while
    // m_added keeps the order of arrival.
    m_rows.insert(place, Row{static_cast<quint32>(m_added.size()), true});
    m_added.push_back(std::move(entry));
    endInsertRows();
    return true;
}

void FoundFilesModel::setAll(const FoundFiles& found)
{
    if (found.positions.empty() && m_rows.empty())
        return;
    beginResetModel();
    m_added.clear();
    m_listing = found.listing;
    const int taken = std::min(found.count(), kListCapacity);
    m_rows.resize(static_cast<size_t>(taken));
    for (int i = 0; i < taken; ++i)
        m_rows[static_cast<size_t>(i)] = Row{found.positions[static_cast<size_t>(i)], false};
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
    // The key has to come from the same collation that add() compares with.
    const auto collation = platform::NameCollation::forCurrentLocale();
    return m_model.add({name, collation->key(name)});
}

} // namespace tavrel::main_window
