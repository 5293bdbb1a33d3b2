// The rows of a preview as a table: current name, new name, what happens, and the key
// of the order the numbers follow when it has one. Companions that share one number
// stand indented under a row that shows their number once. The files move in units: a
// file, or a group of companions with its row.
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

    // Shows another plan of the same batch (the files in another order), in one reset.
    void setPlan(std::vector<engine::PreviewRow> rows, PreviewKeys keys,
                 const std::vector<int>& groupStarts);

    // The rows may be dragged (to be moved), and dropped between rows.
    void setMovable(bool movable) { m_movable = movable; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;

    int unitCount() const { return static_cast<int>(m_unitLines.size()) - 1; }
    // The unit the table's row belongs to, and the rows a unit takes: first and last.
    int unitOfRow(int row) const;
    std::pair<int, int> rowsOfUnit(int unit) const;
    // The current names of every file, unit after unit in the order given (old indexes).
    std::vector<QByteArray> namesInUnitOrder(const std::vector<int>& order) const;
    // The current name of the unit's first file.
    QByteArray firstNameOfUnit(int unit) const;

private:
    // A row of the table: a file's, or the one over a group of companions.
    struct Line {
        int file = 0;          // the file's index; for a group's row, its first member's
        int members = 0;       // for a group's row, how many files it holds; 0 for a file's
        bool indented = false; // a member of a group
    };
    QVariant fileData(const Line& line, int column) const;
    // The lines of the rows, groups over their members.
    void layOut(const std::vector<int>& groupStarts);

    std::vector<engine::PreviewRow> m_rows;
    std::vector<Line> m_lines;
    // Where each unit starts among the lines, and the line count last.
    std::vector<int> m_unitLines;
    bool m_copyMode;
    PreviewKeys m_keys;
    bool m_movable = false;
};

} // namespace tavrel::preview_window
