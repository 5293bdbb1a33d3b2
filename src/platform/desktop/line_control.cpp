/*
 * Turns both end points from twips into the parent's pixels once, at construction, and fits the
 * widget's box around them. Painting then shifts the points back by the box's corner.
 */
#include "platform/desktop/line_control.h"

#include "platform/desktop/twips.h"

#include <QPainter>
#include <algorithm>

namespace tavrel::platform {

LineControl::LineControl(QWidget* parent, QPoint fromTwips, QPoint toTwips, int thicknessPixels,
                         std::variant<QPalette::ColorRole, QColor> colour)
    : QWidget(parent), m_from(twipsPoint(fromTwips.x(), fromTwips.y())),
      m_to(twipsPoint(toTwips.x(), toTwips.y())), m_thickness(thicknessPixels), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The box covers both end points plus the pen's half width on every side.
    const int pad = (m_thickness + 1) / 2;
    const QRect box = QRect(m_from, m_to).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
}

QColor LineControl::colour() const
{
    // A role is looked up at each call, so the line follows palette changes.
    if (const auto* role = std::get_if<QPalette::ColorRole>(&m_colour))
        return palette().color(*role);
    return std::get<QColor>(m_colour);
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(colour(), m_thickness, Qt::SolidLine, Qt::SquareCap));
    const QPoint origin = geometry().topLeft();
    painter.drawLine(m_from - origin, m_to - origin);
}

} // namespace tavrel::platform
