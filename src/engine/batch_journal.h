// What a batch tells its undo journal: each operation before it is made, and each one
// that worked right after.
#pragma once

#include "file_operations.h"

#include <QByteArray>

namespace tavrel::engine {

class BatchJournal {
public:
    virtual ~BatchJournal() = default;
    // About to rename or copy the listed file at the position to the new name.
    virtual void intent(int position, const QByteArray& oldName, const QByteArray& newName) = 0;
    virtual void renamed(int position) = 0;
    // The complete copy, just before it appears under its new name: a batch cut off
    // right after can still tell its own copy from another file.
    virtual void publishing(int position, const platform::FileIdentity& copy) = 0;
    virtual void copied(int position) = 0;
    // The batch is over.
    virtual void finished() = 0;
};

} // namespace tavrel::engine
