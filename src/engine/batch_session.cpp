#include "engine/batch_session.h"

#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "platform/files/folder_snapshot.h"
#include "platform/files/journal_file.h"
#include "platform/files/linux_file_operations.h"

#include <algorithm>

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
    request.startText = preparedStartText(request.startText);
    batch.request = std::move(request);
    if (!capacityAccepted(batch.request.startText, static_cast<int>(batch.request.names.size()))) {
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
        // A batch that touched nothing leaves nothing to undo.
        if (!touchedAnything(report))
            platform::removeFilePath(batch.journal->path());
        batch.journal.reset();
        m_store.keepNewest();
    }
    return report;
}

bool BatchSession::hasUndoableBatch(const QByteArray& folder) const
{
    return prepareUndo(folder).has_value();
}

std::optional<UndoTask> BatchSession::prepareUndo(const QByteArray& folder) const
{
    const std::unique_ptr<platform::FileOperations> files = fileLayer();
    while (std::optional<StoredJournal> stored = m_store.latestFor(folder)) {
        UndoPlan plan = planUndo(stored->journal, *files);
        if (!plan.steps.empty())
            return UndoTask{std::move(*stored), std::move(plan)};
        // Nothing of it was made (cut off before its first file): it is no batch, and
        // would hide the one before it. One that cannot be removed ends the search.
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
    report.results = undoBatch(task.plan, *files, control);
    // Undone once, it cannot be undone again, whatever could not go back.
    m_store.remove(task.stored);
    return report;
}

} // namespace tavrel::engine
