/*
 * Sets a QLabel up as a bare picture pinned to its top-left corner; with mouse tracking on, moves
 * arrive and stop here even when no button is held.
 */
#include "platform/desktop/image_control.h"

#include <QMouseEvent>

namespace tavrel::platform {

ImageControl::ImageControl(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setMouseTracking(true);
}

void ImageControl::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace tavrel::platform
