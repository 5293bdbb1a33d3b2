#include "platform/desktop/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrel::platform {

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);
    setMouseTracking(true);
}

void ImageButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    updateGeometry();
    update();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // The button's own tracking of a press that moves out of the box and back.
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

} // namespace tavrel::platform
