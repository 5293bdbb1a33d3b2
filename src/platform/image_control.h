// A borderless picture that never takes the focus. As a button it reports a click
// anywhere on its box and shows its own pointer while the mouse is over it.
#pragma once

#include <QLabel>

namespace tavrel::platform {

class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    bool hasPicture() const { return !pixmap().isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Accepted so that moving over the picture does not count as moving over the window.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace tavrel::platform
