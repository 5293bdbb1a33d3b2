// A straight line drawn on a window, as a child widget that takes no mouse input.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QWidget>
#include <variant>

namespace tavrel::platform {

class LineControl : public QWidget {
    Q_OBJECT
public:
    // End points are in twips on the parent's client area; the thickness is in pixels.
    // The colour is either a fixed one or a role of the palette.
    LineControl(QWidget* parent, QPoint fromTwips, QPoint toTwips, int thicknessPixels,
                std::variant<QPalette::ColorRole, QColor> colour);

    QPoint fromPixels() const { return m_from; }
    QPoint toPixels() const { return m_to; }
    int thickness() const { return m_thickness; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from, m_to; // in the parent's pixels
    int m_thickness;
    std::variant<QPalette::ColorRole, QColor> m_colour;
};

} // namespace tavrel::platform
