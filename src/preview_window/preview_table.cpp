#include "preview_window/preview_table.h"

#include "preview_window/preview_model.h"
#include "texts/preview_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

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

void PreviewTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(selectedRowsText());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace tavrel::preview_window
