/*
 * Makes a QLabel clickable: a left press arms m_pressed, and the release emits clicked() only if
 * it was armed and the pointer is still inside the box. The mouse handlers accept their events,
 * which keeps them from going on to the parent.
 */
#include "image_control.h"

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

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Emitted last, so a slot finds the press state already reset.
    if (click)
        Q_EMIT clicked();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace tavrel::platform
