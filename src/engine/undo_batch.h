// Taking a batch back from its journal: each file renamed back to its old name, newest
// first, with the same no-replace rename as the batch; each copy removed, but only while
// it is still the very file the batch made, after moving it aside to a name of our own.
#pragma once

#include "engine/batch_control.h"
#include "engine/undo_journal.h"

#include <QString>
#include <optional>
#include <vector>

namespace tavrel::engine {

// The steps there are to undo, newest first. A step the journal did not confirm counts
// only when the batch was cut off, and only when the folder, as the undo of the newer
// steps leaves it, shows it was made: the new name present and the old one absent; for
// a copy, the very file announced before it got its name.
struct UndoPlan {
    QByteArray folder;
    bool copyMode = false;
    std::vector<JournalStep> steps;
    std::optional<platform::FileTime> batchStarted;
};
UndoPlan planUndo(const Journal& journal, platform::FileOperations& files);

enum class UndoOutcome {
    Undone,       // back under its old name, or the copy removed
    OldNameTaken, // another file took the old name meanwhile
    Changed,      // the copy was changed, or another file stands under its name
    Gone,         // nothing stands under the new name any more
    NotBatchFile, // another file took the new name after the batch: it is left there
    Failed,       // the system refused; error says why
    NotDone,      // the user stopped the undo first
};

struct UndoResult {
    JournalStep step;
    UndoOutcome outcome = UndoOutcome::NotDone;
    int error = 0;
};

std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control = nullptr);

} // namespace tavrel::engine
