#include "main_window/batch_actions.h"

#include "engine/journal_store.h"
#include "engine/preview.h"
#include "engine/undo_batch.h"
#include "main_window/batch_lock.h"
#include "main_window/batch_runner.h"
#include "main_window/file_list.h"
#include "main_window/folder_browsing.h"
#include "main_window/found_files_list.h"
#include "main_window/rename_batch_button.h"
#include "platform/desktop/message_box.h"
#include "platform/files/linux_file_operations.h"
#include "preview_window/preview_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace tavrel::main_window {

BatchActions::BatchActions(QWidget* form, const MainWindowControls& controls,
                           FolderBrowsing& browsing, RenameBatchButton& batch)
    : QObject(form), m_form(form), m_c(controls), m_browsing(browsing), m_batch(batch)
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
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        // Left to the window's shortcut.
        event->ignore();
        return true;
    }
    if (watched == m_c.list1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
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
    QAction* chosen = menu.exec(at);
    if (chosen == preview)
        this->preview();
    else if (chosen == undo)
        this->undo();
}

void BatchActions::preview()
{
    const engine::BatchRequest request = batchRequestFromFields(m_c);
    // One read of the folder, all entries; a folder that cannot be read shows what the
    // batch would meet there: nothing.
    platform::FolderSnapshot snapshot;
    snapshot.folder = request.folder;
    if (auto read = platform::takeFolderSnapshot(request.folder))
        snapshot = std::move(*read);
    platform::LinuxFileOperations reader;
    preview_window::PreviewWindow window(engine::previewBatch(request, snapshot, reader), m_form);
    if (window.exec() == QDialog::Accepted)
        m_c.command1->click();
}

bool BatchActions::canUndo() const
{
    // Only whether the folder has a batch of its own: checking its files waits for the
    // undo itself, so the menu opens at once whatever the batch's size.
    return engine::JournalStore().hasBatchFor(m_c.file1->folder());
}

void BatchActions::undo()
{
    if (!m_form->isEnabled())
        return;
    const engine::JournalStore store;
    const std::optional<engine::StoredJournal> stored = store.latestFor(m_c.file1->folder());
    if (!stored)
        return;
    platform::LinuxFileOperations files;
    const engine::UndoPlan plan = engine::planUndo(stored->journal, files);
    if (plan.steps.empty() || !platform::askYesNo(m_form, engine::undoQuestion(plan)))
        return;

    m_batch.lock().lock();
    std::vector<engine::UndoResult> results;
    m_batch.runner().runWork(
        QStringLiteral("Desfazendo o último lote…"), static_cast<int>(plan.steps.size()), false,
        [&](engine::BatchControl& control) { results = engine::undoBatch(plan, files, &control); });
    // Undone once, it cannot be undone again, whatever could not go back.
    store.remove(*stored);
    m_c.file1->refresh();
    m_browsing.rebuildFoundFiles();
    m_batch.lock().unlock();

    if (const auto failures = engine::undoEndReport(results, plan.copyMode))
        platform::showMessageWithDetails(m_form, failures->text, failures->details,
                                         platform::kStyleInformation);
}

} // namespace tavrel::main_window
