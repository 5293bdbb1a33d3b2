#include "engine/batch_session.h"

#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "platform/files/folder_snapshot.h"
#include "platform/files/journal_file.h"
#include "platform/files/linux_file_operations.h"

#include <algorithm>
#include <cerrno>

namespace tavrel::engine {

bool touchedAnything(const BatchReport& report)
{
    return std::any_of(report.files.begin(), report.files.end(), [](const FileReport& f) {
        return f.outcome == FileOutcome::Renamed || f.outcome == FileOutcome::Copied;
    });
}

BatchSession::BatchSession(JournalStore store, FileLayerFactory files)
    : m_store(std::move(store)), m_files(std::move(files))
{
}

std::unique_ptr<platform::FileOperations> BatchSession::fileLayer() const
{
    return m_files ? m_files() : std::make_unique<platform::LinuxFileOperations>();
}

Preview BatchSession::plan(const BatchRequest& request) const
{
    platform::FolderSnapshot snapshot;
    snapshot.folder = request.folder;
    if (auto read = platform::takeFolderSnapshot(request.folder))
        snapshot = std::move(*read);
    const std::unique_ptr<platform::FileOperations> reader = fileLayer();
    return previewBatch(request, snapshot, *reader);
}

PreparedBatch BatchSession::prepare(BatchRequest request) const
{
    PreparedBatch batch;
    batch.request = std::move(request);
    if (!capacityAccepted(batch.request.start, batch.request.numberCount())) {
        batch.state = PreparedBatch::State::Refused;
        return batch;
    }
    batch.journal =
        m_store.startJournal(batch.request.folder, batch.request.copyMode, batch.journalError);
    batch.state = batch.journal ? PreparedBatch::State::Ready : PreparedBatch::State::NoJournal;
    return batch;
}

BatchReport BatchSession::run(PreparedBatch& batch, BatchControl* control) const
{
    const std::unique_ptr<platform::FileOperations> files = fileLayer();
    return run(batch, *files, control);
}

BatchReport BatchSession::run(PreparedBatch& batch, platform::FileOperations& files,
                              BatchControl* control) const
{
    // A refused batch is refused again by the batch itself, before it touches anything.
    const BatchReport report = runRenameBatch(batch.request, files, control, batch.journal.get());
    if (batch.journal) {
        const QByteArray path = batch.journal->path();
        // A batch that touched nothing leaves nothing to undo.
        if (!touchedAnything(report))
            platform::removeFilePath(path);
        batch.journal.reset();
        m_store.keepNewest(path);
    }
    return report;
}

bool BatchSession::hasUndoableBatch(const QByteArray& folder) const
{
    UndoRefusal refusal = UndoRefusal::NothingToUndo;
    return prepareUndo(folder, &refusal).has_value() || refusal != UndoRefusal::NothingToUndo;
}

std::optional<UndoTask> BatchSession::prepareUndo(const QByteArray& folder, UndoRefusal* refusal,
                                                  std::vector<QByteArray>* setAside) const
{
    const std::unique_ptr<platform::FileOperations> files = fileLayer();
    UndoRefusal ignored;
    UndoRefusal& why = refusal ? *refusal : ignored;
    why = UndoRefusal::NothingToUndo;
    if (m_store.trust() != 0) {
        why = UndoRefusal::UntrustedStore;
        return std::nullopt;
    }
    std::vector<QByteArray> passedOver;
    while (std::optional<StoredJournal> stored = m_store.latestFor(folder, passedOver)) {
        // A journal a batch still writes is not read on: the folder is still changing.
        auto lock =
            std::make_shared<platform::FileLock>(stored->path, platform::FileLock::Wait::No);
        if (lock->heldElsewhere()) {
            why = UndoRefusal::BatchRunning;
            return std::nullopt;
        }
        // Read again under the lock: the batch may have written more before it ended.
        if (std::optional<StoredJournal> again = m_store.latestFor(folder, passedOver);
            again && again->path == stored->path)
            stored = std::move(again);
        if (stored->broken) {
            const std::optional<QByteArray> aside =
                setAside ? m_store.setAside(*stored) : std::nullopt;
            if (aside)
                setAside->push_back(*aside);
            else
                passedOver.push_back(stored->path);
            continue;
        }
        UndoPlan plan = planUndo(stored->journal, *files, readUndoMarks(undoLogPath(stored->path)));
        if (!plan.steps.empty())
            return UndoTask{std::move(*stored), std::move(plan), std::move(lock)};
        // Nothing of it was made (cut off before its first file): it is no batch, and
        // would hide the one before it. One that cannot be removed ends the search. What
        // it was writing when it was killed goes with it.
        files->removeStaleCopies(folder);
        if (!m_store.remove(*stored))
            return std::nullopt;
    }
    return std::nullopt;
}

UndoReport BatchSession::undo(const UndoTask& task, BatchControl* control) const
{
    const std::unique_ptr<platform::FileOperations> files = fileLayer();
    UndoReport report;
    report.copyMode = task.plan.copyMode;
    // A batch killed while it wrote its copies, or an undo killed in a rename through
    // links, left hidden temporaries behind.
    files->removeStaleCopies(task.plan.folder);
    // Each step is in the log before it is begun.
    UndoLogWriter log(undoLogPath(task.stored.path));
    report.results = undoBatch(task.plan, *files, control, &log);
    // What did not go back, and may still go back later, stays in the journal, oldest
    // first as the batch made it; what went back, is gone, or is no longer the batch's
    // own leaves it.
    std::vector<JournalStep> left;
    for (auto result = report.results.rbegin(); result != report.results.rend(); ++result) {
        // A file refused as not the batch's stays named in the journal too: a clock or an
        // identity judged wrong must not cost the user the way back.
        if (result->outcome == UndoOutcome::NotDone || result->outcome == UndoOutcome::Failed ||
            result->outcome == UndoOutcome::OldNameTaken ||
            result->outcome == UndoOutcome::HeldWithGroup ||
            result->outcome == UndoOutcome::NotBatchFile) {
            left.push_back(result->step);
            left.back().confirmed = true; // found made by the plan
        }
    }
    report.stepsLeft = left.size();
    // Every step is over: what the log knew of them is no longer needed. It goes first,
    // so that no mark outlives the journal's rewrite.
    m_store.removeUndoLog(task.stored);
    // A journal that stays after every step is back would let a later undo run its steps
    // again: its failed removal is told as a failed rewrite is.
    if (left.empty())
        report.journalError = m_store.remove(task.stored) ? 0 : errno;
    else
        report.journalError = m_store.rewrite(task.stored, left);
    return report;
}

} // namespace tavrel::engine
