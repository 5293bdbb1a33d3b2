/*
 * Runs a batch or an undo by handing a closure to the runner, which calls it with the control for
 * progress and cancelling. The closure writes its report into a local of the calling method, so
 * runWork must not return before the work is over. Locking the window is left to the caller.
 */
#include "main_window/batch_work/batch_controller.h"

#include "main_window/batch_work/batch_lock.h"
#include "main_window/batch_work/batch_runner.h"
#include "texts/batch_messages.h"

#include <QScopedValueRollback>
#include <QWidget>

namespace tavrel::main_window {

BatchController::BatchController(QWidget* form)
    : QObject(form), m_lock(new BatchLock(form)), m_runner(new BatchRunner(form))
{
}

engine::BatchSession BatchController::session() const
{
    // Built anew on each call, so a file layer factory set later applies from the next session on.
    return engine::BatchSession(engine::JournalStore(), m_fileLayer);
}

engine::BatchReport BatchController::runBatch(engine::PreparedBatch& batch)
{
    // Puts the earlier value back on every way out, including an exception.
    const QScopedValueRollback running(m_running, true);
    const engine::BatchSession session = this->session();
    engine::BatchReport report;
    m_runner->runWork(
        texts::batchProgressTitle(batch.request.copyMode),
        static_cast<int>(batch.request.names.size()), batch.request.copyMode,
        [&](engine::BatchControl& control) { report = session.run(batch, &control); });
    return report;
}

engine::UndoReport BatchController::runUndo(const engine::UndoTask& task)
{
    const QScopedValueRollback running(m_running, true);
    const engine::BatchSession session = this->session();
    engine::UndoReport report;
    m_runner->runWork(
        texts::undoProgressTitle(), static_cast<int>(task.plan.steps.size()), false,
        [&](engine::BatchControl& control) { report = session.undo(task, &control); });
    return report;
}

} // namespace tavrel::main_window
