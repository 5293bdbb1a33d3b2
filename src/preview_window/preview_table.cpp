#include "preview_window/preview_table.h"

#include "preview_window/preview_model.h"
#include "texts/preview_texts.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <optional>

namespace tavrel::preview_window {

PreviewTable::PreviewTable(PreviewModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("PreviewTable"));
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A text too long for its column loses its middle, never its end (a key's source, an
    // outcome's reason); its tooltip holds it whole.
    setTextElideMode(Qt::ElideMiddle);
    setAlternatingRowColors(true);
    // Rows of one height and columns of a set width: nothing is measured row by row, so
    // a table of many thousand files opens at once.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 200);
    setColumnWidth(1, 200);
}

QString PreviewTable::selectedRowsText() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const engine::PreviewRow*> picked;
    picked.reserve(static_cast<size_t>(rows.size()));
    // A row over a group of companions holds no file of its own.
    for (const QModelIndex& index : rows) {
        if (const engine::PreviewRow* file = m_model->fileAt(index.row()))
            picked.push_back(file);
    }
    return texts::previewRowsAsText(picked, m_model->copyMode());
}

void PreviewTable::setMovable(bool movable)
{
    m_movable = movable;
    setDragEnabled(movable);
    setDragDropMode(movable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(movable ? Qt::MoveAction : Qt::IgnoreAction);
    setDropIndicatorShown(movable);
}

void PreviewTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(selectedRowsText());
        event->accept();
        return;
    }
    if (m_movable && event->modifiers() == Qt::ControlModifier) {
        const std::optional<UnitMove> move = event->key() == Qt::Key_Up     ? UnitMove::Up
                                             : event->key() == Qt::Key_Down ? UnitMove::Down
                                             : event->key() == Qt::Key_Home ? UnitMove::ToTop
                                             : event->key() == Qt::Key_End
                                                 ? std::optional(UnitMove::ToBottom)
                                                 : std::nullopt;
        if (move) {
            Q_EMIT moveRequested(*move);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

int PreviewTable::unitBefore(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return m_model->unitCount(); // below the last row
    const int unit = m_model->unitOfRow(index.row());
    const auto [first, last] = m_model->rowsOfUnit(unit);
    const int top = visualRect(m_model->index(first, 0)).top();
    const int bottom = visualRect(m_model->index(last, 0)).bottom();
    return point.y() * 2 < top + bottom ? unit : unit + 1;
}

void PreviewTable::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!m_movable || event->source() != this) {
        event->ignore();
        return;
    }
    // The model is laid out anew for the new order: nothing is left for the drag to
    // remove, so the drop takes no action of its own.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Q_EMIT dropRequested(unitBefore(event->position().toPoint()));
}

} // namespace tavrel::preview_window
