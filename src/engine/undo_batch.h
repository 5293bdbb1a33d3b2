// Taking a batch back from its journal: each file renamed back to its old name, newest
// first, with the same no-replace rename as the batch; each copy removed, but only while
// it is still the very file the batch made, after moving it aside to a name of our own.
#pragma once

#include "engine/batch_control.h"
#include "engine/undo_journal.h"
#include "engine/undo_log.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace tavrel::engine {

// What a rename through the fallbacks of a file system without the no-replace rename
// leaves when it is cut off between its calls: a second hard link to the file under both
// names (between the link and the unlink), or the empty placeholder that took the name
// (before the rename over it): under the new name when the batch was cut off, under the
// old name when the undo was. A step that an undo cut off brought back already is done.
enum class Leftover { SecondLink, Placeholder, UndoPlaceholder, AlreadyBack };

// The steps there are to undo, newest first. A step the journal did not confirm counts
// only when the batch was cut off, and only when the folder, as the undo of the newer
// steps leaves it, shows it was made: the new name present and the old one absent; for
// a copy, the very file announced before it got its name. A step whose new name holds
// one of its leftovers counts too: its undo removes the leftover.
// An undo cut off before is known by its marks: what it left (a placeholder or a second
// link of its own, a file moved to a hidden name) is finished, and what it brought back
// is done.
struct UndoPlan {
    QByteArray folder;
    bool copyMode = false;
    std::vector<JournalStep> steps;
    std::optional<platform::FileTime> batchStarted;
    std::map<int, Leftover> leftovers; // by the step's position
    std::map<int, int> groups;         // companions that share one number, as in the journal
    // The hidden names an undo cut off before moved a step's files to, still there.
    std::map<int, std::vector<UndoMark>> asides;
};
UndoPlan planUndo(const Journal& journal, platform::FileOperations& files,
                  const UndoMarks& marks = {});

enum class UndoOutcome {
    Undone,       // back under its old name, or the copy removed
    OldNameTaken, // another file took the old name meanwhile
    Changed,      // the copy was changed, or another file stands under its name
    Gone,         // nothing stands under the new name any more
    NotBatchFile, // another file took the new name after the batch: it is left there
    // A companion left under its new name with its group: the old name of another
    // member is taken, and a group goes back whole or not at all.
    HeldWithGroup,
    Failed,  // the system refused; error says why
    NotDone, // the user stopped the undo first
};

struct UndoResult {
    JournalStep step;
    UndoOutcome outcome = UndoOutcome::NotDone;
    int error = 0;
};

// The marker, when given, hears of each step before it is begun and of each hidden name
// before a file is moved there.
std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control = nullptr, UndoMarker* marker = nullptr);

} // namespace tavrel::engine
