// The rename batch: every listed file renamed, or copied, to its coded, numbered name
// inside File1's folder, with the window locked around it.
#pragma once

#include "batch_window.h"
#include "file_operations.h"

namespace tavrel::engine {

// Runs the whole batch at once, without returning to the event loop. File errors are
// skipped silently; the only messages are the capacity and the overflow messages.
void runRenameBatch(BatchWindow& window, platform::FileOperations& files);

} // namespace tavrel::engine
