// The rows of a preview as a table: current name, new name, what happens, and the key
// of the order the numbers follow when it has one.
#pragma once

#include "engine/preview.h"

#include <QAbstractTableModel>

namespace tavrel::preview_window {

// Each file's key in the order the numbers follow (its date or its size), in list
// order, with the column's header; none for the orders by name.
struct PreviewKeys {
    QString header;
    std::vector<QString> keys;
};

class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PreviewModel(std::vector<engine::PreviewRow> rows, bool copyMode, PreviewKeys keys,
                 QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const engine::PreviewRow& row(int position) const { return m_rows[position]; }
    bool copyMode() const { return m_copyMode; }

private:
    std::vector<engine::PreviewRow> m_rows;
    bool m_copyMode;
    PreviewKeys m_keys;
};

} // namespace tavrel::preview_window
