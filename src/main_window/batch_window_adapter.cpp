/*
 * Answers the rename batch's questions about its input directly from the form's controls, and
 * carries its effects back to them. Nothing is cached: each getter reads the control at the moment
 * of the call, so an edit made between two calls shows in the second. Around the work, lock and
 * unlock disable and restore the window, sharing the remembered focus and the locked flag.
 */
#include "batch_window_adapter.h"

#include "file_list.h"
#include "folder_browsing.h"
#include "found_files_list.h"
#include "message_box.h"
#include "mouse_pointer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel::main_window {

BatchWindowAdapter::BatchWindowAdapter(QWidget* form, const MainWindowControls& controls,
                                       FolderBrowsing& browsing)
    : m_form(form), m_c(controls), m_browsing(browsing)
{
}

QString BatchWindowAdapter::startText() const
{
    return m_c.text3->text();
}

void BatchWindowAdapter::setStartText(const QString& text)
{
    m_c.text3->setText(text);
}

QString BatchWindowAdapter::initialCode() const
{
    return m_c.text2->text();
}

bool BatchWindowAdapter::customExtensionChosen() const
{
    return m_c.option2->isChecked();
}

QString BatchWindowAdapter::customExtension() const
{
    return m_c.text4->text();
}

bool BatchWindowAdapter::copyMode() const
{
    return m_c.check1->isChecked();
}

int BatchWindowAdapter::listCount() const
{
    return m_c.list1->count();
}

// The position is a row of List1, counted from 0 and below listCount().
QByteArray BatchWindowAdapter::listItem(int position) const
{
    return m_c.list1->item(position).bytes;
}

QByteArray BatchWindowAdapter::folder() const
{
    return m_c.file1->folder();
}

QString BatchWindowAdapter::tag() const
{
    return commandTag(m_c.command1);
}

void BatchWindowAdapter::setTag(const QString& tag)
{
    setCommandTag(m_c.command1, tag);
}

void BatchWindowAdapter::lock()
{
    platform::setApplicationPointer(platform::kPointerBusy);
    // Read before disabling the window, which would clear it. The QPointer becomes null if that
    // control is destroyed meanwhile, and unlock then skips the focus.
    m_focus = m_form->focusWidget();
    m_form->setEnabled(false);
    m_locked = true;
}

void BatchWindowAdapter::unlock()
{
    // Without a preceding lock there is no input to drain, so only the enabling and the pointer
    // reset take effect.
    if (m_locked) {
        // Clicks and keys given while the batch ran still wait in the event queue. They
        // reach the window while it is disabled, which drops them; handled after the
        // window is enabled, a second click on Command1 would run the batch again.
        QCoreApplication::processEvents();
        m_locked = false;
    }
    m_form->setEnabled(true);
    if (m_focus)
        m_focus->setFocus();
    platform::setApplicationPointer(platform::kPointerDefault);
}

void BatchWindowAdapter::showMessage(const QString& text)
{
    platform::showMessage(m_form, text, platform::kStyleCritical);
}

void BatchWindowAdapter::relist()
{
    // The file list is refreshed first, so that the found files are rebuilt after it has read the
    // folder again.
    m_c.file1->refresh();
    m_browsing.rebuildFoundFiles();
}

} // namespace tavrel::main_window
