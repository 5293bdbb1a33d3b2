// Keeps Form1 at its one size: the window can be moved and minimised, but a maximised
// window returns to the normal state, and a normal window of any other size is set
// back to its designed client area, so every control keeps its place whatever frame
// the window manager draws around it.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace tavrel::main_window {

class WindowSizeRule : public QObject {
    Q_OBJECT
public:
    // Watches the window's resize and state-change events; clientSize in pixels.
    WindowSizeRule(QWidget* window, QSize clientSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_window;
    QSize m_clientSize;
};

} // namespace tavrel::main_window
