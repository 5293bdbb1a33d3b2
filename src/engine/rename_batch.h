// The rename batch: every listed file renamed, or copied, to its coded, numbered name
// inside the request's folder. It reaches the disk only through the file operations.
#pragma once

#include "engine/batch_control.h"
#include "engine/batch_journal.h"
#include "engine/batch_request.h"
#include "platform/files/file_operations.h"

namespace tavrel::engine {

// Runs the whole batch and says what became of every listed file. The capacity check
// comes first: a refused batch touches nothing. The control, when given, hears of the
// progress and can stop the batch before the next file or in the middle of a copy. The
// journal, when given, hears of every operation before and after it is made.
BatchReport runRenameBatch(const BatchRequest& request, platform::FileOperations& files,
                           BatchControl* control = nullptr, BatchJournal* journal = nullptr);

} // namespace tavrel::engine
