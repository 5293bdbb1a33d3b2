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

// The last batch of a folder, as an undo will take it back; its journal stays locked
// while the task lives.
struct UndoTask {
    StoredJournal stored;
    UndoPlan plan;
    std::shared_ptr<platform::FileLock> lock;
};

// Why there is no undo task for a folder.
enum class UndoRefusal {
    NothingToUndo,
    BatchRunning, // the folder's last journal is locked: a batch (or an undo) is running
    // The journals' folder is another user's, or others may write into it: none of its
    // journals is taken.
    UntrustedStore,
};

struct UndoReport {
    bool copyMode = false;
    std::vector<UndoResult> results; // one for each step of the plan, newest first
    // The steps not taken back (stopped before, failed, their old name taken, or their
    // file not the batch's) stay in the journal, so that the undo can be made again; the
    // rest go.
    size_t stepsLeft = 0;
    // Why the journal could not be kept with them, or, when none is left, why it could
    // not be removed; 0 when it was.
    int journalError = 0;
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

    // Whether the folder has a batch to take back, or one still running there, or a
    // store that is not trusted (whose undo is then refused with its reason). A journal that has
    // nothing left to take back (a batch cut off before its first file) is no batch: it is removed,
    // and the one before it counts.
    bool hasUndoableBatch(const QByteArray& folder) const;

    // The folder's last batch with its undo plan, its journal locked; nothing when there
    // is none, or when a batch still writes the folder's last journal (refusal says
    // which). Nothing is touched then.
    // A broken journal of the folder (larger than a journal can be, or naming a file by
    // a name no entry can have) would hide the batches before it: when setAside is given,
    // each one met is set aside (kept under another name) and its path told there, once;
    // without it, it is only passed over.
    std::optional<UndoTask> prepareUndo(const QByteArray& folder, UndoRefusal* refusal = nullptr,
                                        std::vector<QByteArray>* setAside = nullptr) const;

    // Takes the batch back on the caller's thread. Its journal goes once every step is
    // back, so that it cannot be undone twice; the steps left stay in it.
    UndoReport undo(const UndoTask& task, BatchControl* control = nullptr) const;

private:
    std::unique_ptr<platform::FileOperations> fileLayer() const;

    JournalStore m_store;
    FileLayerFactory m_files;
};

// Whether the batch renamed or copied any file.
bool touchedAnything(const BatchReport& report);

} // namespace tavrel::engine
