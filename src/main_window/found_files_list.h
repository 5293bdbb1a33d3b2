// List1: the found-files list, a list box that keeps its entries sorted. A model/view
// list: a rebuild hands it the whole found-files vector in one reset.
#pragma once

#include "main_window/file_list.h"

#include <QAbstractListModel>
#include <QListView>
#include <deque>

namespace tavrel::main_window {

class FoundFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear();
    // Places the entry at its sorted position; false when the list is full.
    bool add(ListedName entry);
    // Replaces the whole content, in one reset, with what the file list found (already
    // in the found-files order), cut at the capacity.
    void setAll(const FoundFiles& found);

    int count() const { return static_cast<int>(m_rows.size()); }
    const platform::FileName& at(int position) const { return entry(m_rows[position]).name; }

private:
    // A row is a position in the file list's listing, kept alive here, or one of the
    // entries added one by one. The listing names a file only when its row is read.
    struct Row {
        quint32 index;
        bool added;
    };
    const ListedName& entry(Row row) const
    {
        return row.added ? m_added[row.index] : m_listing->file(row.index);
    }

    std::vector<Row> m_rows;
    std::shared_ptr<const engine::FolderListing> m_listing;
    std::deque<ListedName> m_added;
};

class FoundFilesList : public QListView {
    Q_OBJECT
public:
    explicit FoundFilesList(QWidget* parent = nullptr);

    void clear() { m_model.clear(); }
    // Places the entry at its sorted position; false when the list is full.
    bool addItem(const platform::FileName& name);
    // Shows exactly what the file list found, in one step.
    void setItems(const FoundFiles& found) { m_model.setAll(found); }

    int count() const { return m_model.count(); }
    const platform::FileName& item(int position) const { return m_model.at(position); }

private:
    FoundFilesModel m_model;
};

} // namespace tavrel::main_window
