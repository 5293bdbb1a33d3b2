// One batch session for every front end: what a batch would do, the batch itself with
// its undo journal, and the undo of a folder's last batch. The journal's whole life is
// kept here: started before any file is touched, dropped when the batch touched
// nothing, the newest kJournalsKept kept, removed once its batch is undone. Outcomes
// come back as values; the front end puts them into words.
#pragma once

#include "engine/batch_control.h"
#include "engine/batch_request.h"
#include "engine/journal_store.h"
#include "engine/preview.h"
#include "engine/undo_batch.h"
#include "platform/files/file_operations.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavrel::engine {

// A batch ready to run: its request, and its journal unless none could be started.
struct PreparedBatch {
    enum class State {
        Refused,   // the numbers cannot fit: nothing may be touched, no journal is started
        Ready,     // the journal is on the disk
        NoJournal, // no journal could be started (journalError says why): the caller asks
    };
    State state = State::Refused;
    BatchRequest request;
    std::unique_ptr<JournalWriter> journal;
    int journalError = 0;
};

// The last batch of a folder, as an undo will take it back.
struct UndoTask {
    StoredJournal stored;
    UndoPlan plan;
};

struct UndoReport {
    bool copyMode = false;
    std::vector<UndoResult> results; // one for each step of the plan, newest first
};

class BatchSession {
public:
    // A fresh file layer for each batch or undo: it opens the batch's folder anew.
    using FileLayerFactory = std::function<std::unique_ptr<platform::FileOperations>()>;

    explicit BatchSession(JournalStore store = JournalStore(), FileLayerFactory files = {});

    const JournalStore& store() const { return m_store; }

    // What the batch would do on the folder as it is now, touching nothing: one read of
    // the folder, every entry; a folder that cannot be read shows what the batch would
    // meet there: nothing.
    Preview plan(const BatchRequest& request) const;

    // The capacity check, then the journal started: both before any file is touched.
    PreparedBatch prepare(BatchRequest request) const;

    // Runs a prepared batch on the caller's thread: with its journal, or without one
    // when the caller chose to go on (NoJournal). A refused batch reports the refusal
    // and touches nothing. The journal goes when the batch touched nothing, and only
    // the newest journals stay.
    BatchReport run(PreparedBatch& batch, BatchControl* control = nullptr) const;
    // The same through the given file layer.
    BatchReport run(PreparedBatch& batch, platform::FileOperations& files,
                    BatchControl* control = nullptr) const;

    // Whether the folder has a batch to take back. A journal that has nothing left to
    // take back (a batch cut off before its first file) is no batch: it is removed, and
    // the one before it counts.
    bool hasUndoableBatch(const QByteArray& folder) const;

    // The folder's last batch with its undo plan; nothing when there is none.
    std::optional<UndoTask> prepareUndo(const QByteArray& folder) const;

    // Takes the batch back on the caller's thread; its journal goes, so that it cannot
    // be undone twice.
    UndoReport undo(const UndoTask& task, BatchControl* control = nullptr) const;

private:
    std::unique_ptr<platform::FileOperations> fileLayer() const;

    JournalStore m_store;
    FileLayerFactory m_files;
};

// Whether the batch renamed or copied any file.
bool touchedAnything(const BatchReport& report);

} // namespace tavrel::engine
