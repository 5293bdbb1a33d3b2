#include "main_window/batch_work/batch_lock.h"

#include "platform/desktop/mouse_pointer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tavrel::main_window {

BatchLock::BatchLock(QWidget* form) : QObject(form), m_form(form) {}

BatchLock::~BatchLock()
{
    if (m_locked)
        unlock();
}

void BatchLock::lock()
{
    platform::setApplicationPointer(platform::kPointerBusy);
    m_focus = m_form->focusWidget();
    m_wasActive = m_form->isActiveWindow();
    m_form->setEnabled(false);
    // Installed last, so it sees a close request before the handler that ends the program.
    m_form->installEventFilter(this);
    m_locked = true;
}

void BatchLock::unlock()
{
    if (m_locked) {
        // Clicks and keys given while the batch ran may still wait in the event queue.
        // They reach the window while it is disabled, which drops them; handled after
        // the window is enabled, a second click on Command1 would run the batch again.
        QCoreApplication::processEvents();
        m_form->removeEventFilter(this);
        m_locked = false;
        m_form->setEnabled(true);
        // A progress dialog shown meanwhile took the activation with it.
        if (m_wasActive && !m_form->isActiveWindow())
            m_form->activateWindow();
        if (m_focus)
            m_focus->setFocus();
        m_focus = nullptr;
    }
    m_form->setEnabled(true);
    platform::setApplicationPointer(platform::kPointerDefault);
}

bool BatchLock::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the window would end the program in the middle of the batch: the request
    // is dropped like any other input given meanwhile.
    if (watched == m_form && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return false;
}

} // namespace tavrel::main_window
