#include "main_window/window/window_size_rule.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavrel::main_window {
namespace {

// Full screen is one more way of taking over the screen's size; it is undone like
// maximised.
constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowSizeRule::WindowSizeRule(QWidget* window, QSize clientSize)
    : QObject(window), m_window(window), m_clientSize(clientSize)
{
    window->installEventFilter(this);
}

bool WindowSizeRule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    // The first resize event comes with the first showing; a change of state arrives as
    // its own event, before or without the resize that goes with it.
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        apply();
    else if (event->type() == QEvent::Move)
        rememberCorner();
    return false;
}

void WindowSizeRule::rememberCorner()
{
    // A move that comes with a maximise or a resize by the window manager is undone, not
    // kept: only the normal window at its own size has a corner worth keeping.
    if (m_undoing || (m_window->windowState() & (Qt::WindowMinimized | kEnlarged)) ||
        m_window->size() != m_clientSize)
        return;
    m_corner = m_window->frameGeometry().topLeft();
}

void WindowSizeRule::apply()
{
    // Setting the state or the size raises this rule again, nested or once the window
    // system answers; that run finds nothing left to change.
    const Qt::WindowStates state = m_window->windowState();
    if (state & Qt::WindowMinimized)
        return;
    bool undone = false;
    if (state & kEnlarged) {
        m_window->setWindowState(state & ~kEnlarged);
        undone = true;
    }
    // Read again: the nested run, or a window system that keeps the state, may have
    // changed it meanwhile.
    if (m_window->windowState() & (Qt::WindowMinimized | kEnlarged))
        return;
    if (m_window->size() != m_clientSize) {
        m_window->resize(m_clientSize);
        undone = true;
    }
    if (!undone || !m_corner)
        return;
    // The window manager moves the frame along with a maximise, and a resize request may
    // come back shifted by the frame; the corner goes back to where it was. The moves
    // reported for the undone change, in this pass of the event loop, are not kept.
    if (m_window->frameGeometry().topLeft() != *m_corner)
        m_window->move(*m_corner);
    m_undoing = true;
    QTimer::singleShot(0, this, [this] { m_undoing = false; });
}

} // namespace tavrel::main_window
