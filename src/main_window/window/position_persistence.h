// Form1 reopens where the user left it. At creation the window's outer top-left corner
// is read from the settings store and pulled back onto the screen when it lies too far
// down or to the right; closing the window, or clicking the exit image Image1, writes
// the corner back (in the normal state only) and ends the program. Under Wayland, where
// no program can read or set its window's position, none is restored or written.
#pragma once

#include <QObject>

class QWidget;

namespace tavrel::platform {
class ImageButton;
}

namespace tavrel::main_window {

class PositionPersistence : public QObject {
    Q_OBJECT
public:
    // Restores the position at once, so it must be made before the window is first
    // shown.
    PositionPersistence(QWidget* window, platform::ImageButton* exitImage);

Q_SIGNALS:
    // The program is about to end (the window closed, or Image1 clicked), once: what
    // else is kept at the end is kept now.
    void ending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePosition();
    void saveAndEnd();

    QWidget* m_window;
    bool m_ending = false;
};

} // namespace tavrel::main_window
