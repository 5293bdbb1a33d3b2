// The line tavrel-cli ends with when Ctrl+C or SIGTERM stopped it: how many files were
// done before the stop, and that --undo takes them back.
#pragma once

#include "engine/batch_request.h"
#include "engine/batch_session.h"

#include <QString>

namespace tavrel::cli {

// A batch stopped between two files.
QString batchStopLine(int signal, const engine::BatchReport& report, bool copyMode);
// An undo stopped between two steps: the rest stay in the journal for the next one.
QString undoStopLine(int signal, const engine::UndoReport& report);
// Stopped before any file was touched (while the list was made, or at the undo's question).
QString earlyStopLine(int signal);

} // namespace tavrel::cli
