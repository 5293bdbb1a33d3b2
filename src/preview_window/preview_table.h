// The preview's table: whole rows are selected, and Ctrl+C copies the selected rows as
// tab-separated text, one file a line. Where the files may be moved, Ctrl+Up, Ctrl+Down,
// Ctrl+Home and Ctrl+End ask to move the selected ones, and so does a drag of them
// dropped between two rows.
#pragma once

#include "preview_window/unit_moves.h"

#include <QTableView>

namespace tavrel::preview_window {

class PreviewModel;

class PreviewTable : public QTableView {
    Q_OBJECT
public:
    PreviewTable(PreviewModel* model, QWidget* parent);

    // The selected rows as the clipboard gets them.
    QString selectedRowsText() const;

    void setMovable(bool movable);

Q_SIGNALS:
    void moveRequested(UnitMove move);
    // The selected files dropped before the unit at that index (the unit count: at the end).
    void dropRequested(int unit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The unit a drop at the point goes before: the one under it when the point is in
    // its upper half, else the next one.
    int unitBefore(const QPoint& point) const;

    PreviewModel* m_model;
    bool m_movable = false;
};

} // namespace tavrel::preview_window
