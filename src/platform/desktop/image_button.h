// A borderless picture that acts as a button: a click anywhere on its box clicks it,
// as does the press action of assistive tools, which announce it as a button. It never
// takes the focus, so the keyboard reaches it only through those tools.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace tavrel::platform {

class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Drawn at the box's top-left corner, at its own size.
    void setPicture(const QPixmap& picture);
    const QPixmap& pixmap() const { return m_picture; }

    QSize sizeHint() const override { return m_picture.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Accepted so that moving over the picture does not count as moving over the window.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace tavrel::platform
