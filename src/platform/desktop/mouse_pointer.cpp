/*
 * Keeps the pointer's number in step with Qt's stack of override cursors, touching the stack only
 * when a different number is asked for.
 */
#include "platform/desktop/mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace tavrel::platform {
namespace {
int g_pointer = kPointerDefault;
}

void setApplicationPointer(int value)
{
    if (value == g_pointer)
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (value == kPointerBusy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Any number but 11 is kept as 0.
    g_pointer = value == kPointerBusy ? kPointerBusy : kPointerDefault;
}

int applicationPointer()
{
    return g_pointer;
}

} // namespace tavrel::platform
