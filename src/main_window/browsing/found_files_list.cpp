/*
 * Shows the found-files model in rows of one height that cannot be edited in place, and paints a
 * note where the rows would be while there are none.
 */
#include "main_window/browsing/found_files_list.h"

#include <QPainter>

namespace tavrel::main_window {

FoundFilesList::FoundFilesList(FoundFilesModel* model, QWidget* parent)
    : QListView(parent), m_model(model)
{
    setModel(model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void FoundFilesList::setEmptyNote(const QString& note)
{
    if (note == m_note)
        return;
    // Saved only when no note stands: on a change from one note to another, the description is
    // already the first note.
    if (m_note.isEmpty())
        m_designedDescription = accessibleDescription();
    m_note = note;
    // A screen reader reads the note as the list's description.
    setAccessibleDescription(note.isEmpty() ? m_designedDescription : note);
    viewport()->update();
}

void FoundFilesList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (m_note.isEmpty() || m_model->count() > 0)
        return;
    // Drawn after the base class, so its painting cannot cover the note.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_note);
}

} // namespace tavrel::main_window
