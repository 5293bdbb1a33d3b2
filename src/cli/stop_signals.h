// Ctrl+C (SIGINT) and SIGTERM stop a batch before its next file, as Cancelar does: the
// handler only records the signal; the batch reads it between files.
#pragma once

namespace tavrel::cli {

// Installs the handlers, without SA_RESTART, so that a question waiting on the terminal
// is interrupted too.
void installStopHandlers();

// The signal that asked to stop; 0 when none came.
int stopSignal();

// The exit status for a run stopped by the signal: 128 + its number.
int statusForSignal(int signal);

} // namespace tavrel::cli
