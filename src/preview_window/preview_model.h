// The rows of a preview as a table: current name, new name, what happens, and the key
// of the order the numbers follow when it has one. Companions that share one number
// stand indented under a row that shows their number once.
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
    // The group starts are the preview's: where each group of companions starts among
    // the rows; none when each file is numbered on its own.
    PreviewModel(std::vector<engine::PreviewRow> rows, bool copyMode, PreviewKeys keys,
                 QObject* parent, const std::vector<int>& groupStarts = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The file the table's row shows; null for a row over a group.
    const engine::PreviewRow* fileAt(int row) const;
    bool copyMode() const { return m_copyMode; }

private:
    // A row of the table: a file's, or the one over a group of companions.
    struct Line {
        int file = 0;          // the file's index; for a group's row, its first member's
        int members = 0;       // for a group's row, how many files it holds; 0 for a file's
        bool indented = false; // a member of a group
    };
    QVariant fileData(const Line& line, int column) const;

    std::vector<engine::PreviewRow> m_rows;
    std::vector<Line> m_lines;
    bool m_copyMode;
    PreviewKeys m_keys;
};

} // namespace tavrel::preview_window
