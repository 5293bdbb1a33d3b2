#include "window_size_rule.h"

#include <QEvent>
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
    // The first resize event comes with the first showing; a change of state arrives as
    // its own event, before or without the resize that goes with it.
    if (watched == m_window &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        apply();
    return false;
}

void WindowSizeRule::apply()
{
    // Setting the state or the size raises this rule again, nested or once the window
    // system answers; that run finds nothing left to change.
    const Qt::WindowStates state = m_window->windowState();
    if (state & Qt::WindowMinimized)
        return;
    if (state & kEnlarged)
        m_window->setWindowState(state & ~kEnlarged);
    // Read again: the nested run, or a window system that keeps the state, may have
    // changed it meanwhile.
    if (m_window->windowState() & (Qt::WindowMinimized | kEnlarged))
        return;
    if (m_window->size() != m_clientSize)
        m_window->resize(m_clientSize);
}

} // namespace tavrel::main_window
