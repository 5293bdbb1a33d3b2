// Keeps Form1 at its one size: the window can be moved and minimised, but a maximised
// window returns to the normal state, and a normal window of any other size is set
// back to its designed client area, so every control keeps its place whatever frame
// the window manager draws around it. Neither undoing leaves the window elsewhere: its
// outer frame's corner goes back to where it was before the window manager's change.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace tavrel::main_window {

class WindowSizeRule : public QObject {
    Q_OBJECT
public:
    // Watches the window's move, resize and state-change events; clientSize in pixels.
    // The window is expected to carry clientSize as its fixed size too, which keeps a
    // window manager that honours size hints from resizing it at all; the rule is for
    // those that do not.
    WindowSizeRule(QWidget* window, QSize clientSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void rememberCorner();

    QWidget* m_window;
    QSize m_clientSize;
    // The frame's corner at the last move of the normal window at its own size.
    std::optional<QPoint> m_corner;
    // Set while the events that came with an undone change are still arriving.
    bool m_undoing = false;
};

} // namespace tavrel::main_window
