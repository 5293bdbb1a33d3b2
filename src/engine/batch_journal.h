// What a batch tells its undo journal: each operation before it is made, and each one
// that worked right after.
#pragma once

#include "platform/files/file_operations.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace tavrel::engine {

class BatchJournal {
public:
    virtual ~BatchJournal() = default;
    // About to rename or copy the listed file at the position to the new name; inode is
    // that of the file renamed, so that an undo takes back only that very file.
    virtual void intent(int position, const QByteArray& oldName, const QByteArray& newName,
                        std::optional<quint64> inode = std::nullopt) = 0;
    // The intents of the next files, before the first of them is touched, each with the
    // name it gets when no name is taken: one write for many files, put on the disk
    // meanwhile (durable() waits for that). A later intent for a position replaces the
    // earlier one: a file that ends up trying another name tells its intent again.
    struct Planned {
        int position;
        const QByteArray* oldName;
        QByteArray newName;
        std::optional<quint64> inode;
        // On the first of companions that share one number: how many they are (the
        // positions from this one on), so that an undo takes them back together.
        int groupSize = 1;
    };
    virtual void plannedIntents(const std::vector<Planned>& planned) = 0;
    // Returns once every intent told so far is on the disk, so that a power cut right
    // after leaves a journal that knows of the files about to be touched. A failure
    // shows in ok().
    virtual void durable() {}
    // Starts putting everything told so far on the disk, beside the batch; durable()
    // waits for it.
    virtual void flushAhead() {}
    // The rename worked; the file as it is under its new name, read right after the
    // rename, when the batch could read it: the very file renamed, which is not always
    // the one the folder's read saw (another program may have replaced it meanwhile).
    virtual void renamed(int position, const std::optional<platform::FileIdentity>& file) = 0;
    // Whether the journal keeps what it is told: a batch without one reads nothing for it.
    virtual bool recording() const { return true; }
    // The complete copy, just before it appears under its new name: a batch cut off
    // right after can still tell its own copy from another file.
    virtual void publishing(int position, const platform::FileIdentity& copy) = 0;
    // The copies of a group as they will be under their names, each as publishing()
    // tells it, in one write.
    struct Announcement {
        int position;
        platform::FileIdentity copy;
    };
    virtual void publishingAll(const std::vector<Announcement>& copies)
    {
        for (const Announcement& announced : copies)
            publishing(announced.position, announced.copy);
    }
    // The copy has its name; the change time it has under it, when known.
    virtual void copied(int position, const std::optional<platform::FileTime>& changed) = 0;
    // The batch is over.
    virtual void finished() = 0;
    // Whether every write so far reached the journal. A batch touches no further file
    // once one failed: what it did next could not be taken back.
    virtual bool ok() const = 0;
};

} // namespace tavrel::engine
