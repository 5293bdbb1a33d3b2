// The messages and questions of a batch and its undo, as the user reads them.
#pragma once

#include "engine/batch_session.h"
#include "engine/undo_batch.h"

#include <QString>

namespace tavrel::texts {

// The batch is refused: its numbers cannot fit the counter's digits.
QString capacityMessage();
// The counter ran past its last number.
QString overflowMessage();
// No undo journal could be started: go on without one?
QString journalQuestion(int error);
// Asked before an undo.
QString undoQuestion(const engine::UndoPlan& plan);
// Said when the open folder has no batch to take back.
QString noBatchToUndo();
// Said when an undo finds the folder's last batch still running (in another window).
QString batchStillRunning();
// A broken journal of the folder, set aside at the path given (the batch before it
// is the one offered now).
QString journalSetAside(const QByteArray& path);
// The undo refused because the journals' folder is not this user's own alone.
QString untrustedStore(const QByteArray& folder);
// Why the undo has nothing to do, of the three above; the store's folder names the
// journals' folder for an untrusted store.
QString undoRefusal(engine::UndoRefusal refusal, const QByteArray& storeFolder);

// What the progress dialog says the work is.
QString batchProgressTitle(bool copyMode);
QString undoProgressTitle();
// While the orders by date and size read the files: their dates taken, or their sizes and
// times alone.
QString factsProgressTitle(bool withDates);

// The files that match the pattern beyond the list's capacity, and were left out.
QString leftOutNote(qsizetype leftOut);

} // namespace tavrel::texts
