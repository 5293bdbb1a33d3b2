// A borderless picture that never takes the focus and does nothing on a click (an
// image that acts as a button is an ImageButton).
#pragma once

#include <QLabel>

namespace tavrel::platform {

class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    bool hasPicture() const { return !pixmap().isNull(); }

protected:
    // Accepted so that moving over the picture does not count as moving over the window.
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace tavrel::platform
