/*
 * Wires a context menu on List1 and the undo shortcut to two operations: previewing the new names
 * and taking back the last batch. Both the mouse and the keyboard route end in showMenu, which
 * runs the chosen entry once the menu has closed. An accepted preview hands over to Command1
 * rather than renaming anything here. Undo goes through the shared BatchController: it prepares a
 * task, asks, then runs it between lock and unlock.
 */
#include "main_window/batch_actions.h"

#include "main_window/batch_controller.h"
#include "main_window/batch_lock.h"
#include "main_window/found_files_list.h"
#include "main_window/found_files_model.h"
#include "main_window/rename_batch_button.h"
#include "platform/desktop/message_box.h"
#include "preview_window/preview_window.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace tavrel::main_window {

BatchActions::BatchActions(QWidget* form, const MainWindowControls& controls,
                           BatchController& batches)
    : QObject(form), m_form(form), m_c(controls), m_batches(batches)
{
    m_c.list1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_c.list1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showMenu(m_c.list1->viewport()->mapToGlobal(at)); });
    m_c.list1->installEventFilter(this);

    auto* undoKey = new QShortcut(QKeySequence::Undo, form);
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, &BatchActions::undo);
    // The text fields take Ctrl+Z for their own typing undo; in this window it undoes
    // the last batch wherever the focus is.
    for (QLineEdit* field : {m_c.text1, m_c.text2, m_c.text3, m_c.text4})
        field->installEventFilter(this);
}

bool BatchActions::eventFilter(QObject* watched, QEvent* event)
{
    // Qt offers a key to the focused widget as ShortcutOverride before trying shortcuts, and a
    // widget that accepts it keeps the key. Returning true hides the offer from the text field,
    // and the ignored event lets the shortcut fire.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        // Left to the window's shortcut.
        event->ignore();
        return true;
    }
    if (watched == m_c.list1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must equal Shift exactly, so Ctrl+Shift+F10 passes through to the list.
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            // visualRect is in viewport coordinates, hence the mapping through the viewport below.
            // Without a current row the menu opens at the viewport's top left corner.
            const QModelIndex current = m_c.list1->currentIndex();
            const QPoint at = current.isValid() ? m_c.list1->visualRect(current).center()
                                                : m_c.list1->viewport()->rect().topLeft();
            showMenu(m_c.list1->viewport()->mapToGlobal(at));
            return true;
        }
    }
    return false;
}

void BatchActions::showMenu(const QPoint& at)
{
    QMenu menu(m_form);
    menu.setObjectName(QStringLiteral("List1Menu"));
    QAction* preview = menu.addAction(QStringLiteral("Visualizar nomes novos…"));
    preview->setEnabled(m_c.list1->count() > 0);
    QAction* undo = menu.addAction(QStringLiteral("Desfazer o último lote"));
    undo->setEnabled(canUndo());
    Q_EMIT menuShown(&menu);
    // exec blocks until the menu closes, so menuShown has to be emitted before it. A dismissed
    // menu gives null, which matches neither action.
    QAction* chosen = menu.exec(at);
    if (chosen == preview)
        this->preview();
    else if (chosen == undo)
        this->undo();
}

void BatchActions::preview()
{
    preview_window::PreviewWindow window(m_batches.session().plan(batchRequestFromFields(m_c)),
                                         m_form);
    if (window.exec() == QDialog::Accepted)
        m_c.command1->click();
}

bool BatchActions::canUndo() const
{
    return m_batches.session().hasUndoableBatch(m_c.file1->folder());
}

void BatchActions::undo()
{
    // The window is disabled while a batch holds the lock, so a request arriving then ends here.
    if (!m_form->isEnabled())
        return;
    engine::UndoRefusal refusal = engine::UndoRefusal::NothingToUndo;
    const std::optional<engine::UndoTask> task =
        m_batches.session().prepareUndo(m_c.file1->folder(), &refusal);
    if (!task && refusal == engine::UndoRefusal::BatchRunning)
        platform::showMessage(m_form, texts::batchStillRunning(), platform::kStyleInformation);
    // The question needs the task's plan, so it is asked only when a task exists; answering no
    // leaves the files untouched.
    if (!task || !platform::askYesNo(m_form, texts::undoQuestion(task->plan)))
        return;

    // The lock also covers relist, so the list takes no input until it has been read again. The
    // report waits for unlock, when its parent window is enabled again.
    m_batches.lock().lock();
    const engine::UndoReport report = m_batches.runUndo(*task);
    m_c.file1->relist();
    m_batches.lock().unlock();

    if (const auto failures = texts::undoEndReport(report))
        platform::showMessageWithDetails(m_form, failures->text, failures->details,
                                         platform::kStyleInformation);
}

} // namespace tavrel::main_window
