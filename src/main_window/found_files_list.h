// List1: the found-files list, a list box that keeps its entries sorted.
#pragma once

#include "file_list.h"

#include <QAbstractListModel>
#include <QListView>

namespace tavrel::main_window {

class FoundFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear();
    bool add(ListedName entry);
    // Adds many entries at once; the result is the same as adding them one by one.
    void addAll(const std::vector<ListedName>& entries);

    int count() const { return static_cast<int>(m_entries.size()); }
    const platform::FileName& at(int position) const { return m_entries[position].name; }

private:
    std::vector<ListedName> m_entries;
};

class FoundFilesList : public QListView {
    Q_OBJECT
public:
    explicit FoundFilesList(QWidget* parent = nullptr);

    void clear() { m_model.clear(); }
    // Places the entry at its sorted position; false when the list is full.
    bool addItem(const platform::FileName& name);
    void addItems(const std::vector<ListedName>& entries) { m_model.addAll(entries); }

    int count() const { return m_model.count(); }
    const platform::FileName& item(int position) const { return m_model.at(position); }

private:
    FoundFilesModel m_model;
};

} // namespace tavrel::main_window
