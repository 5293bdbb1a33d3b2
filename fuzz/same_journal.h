// Whether two journals hold the same: their folder, mode, end and every step. The batch's
// start time is left to the caller: a writer takes it from the clock.
#pragma once

#include "engine/undo_journal.h"

inline bool sameJournal(const tavrel::engine::Journal& a, const tavrel::engine::Journal& b)
{
    if (a.folder != b.folder || !(a.folderId == b.folderId) || a.copyMode != b.copyMode ||
        a.ended != b.ended || a.steps.size() != b.steps.size() || a.groups != b.groups)
        return false;
    for (size_t i = 0; i < a.steps.size(); ++i) {
        const tavrel::engine::JournalStep &x = a.steps[i], &y = b.steps[i];
        if (x.position != y.position || x.oldName != y.oldName || x.newName != y.newName ||
            x.confirmed != y.confirmed || x.copy != y.copy || x.inode != y.inode ||
            x.renamedAs != y.renamedAs)
            return false;
    }
    return true;
}
