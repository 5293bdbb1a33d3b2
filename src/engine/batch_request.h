// What a rename batch is asked to do, and what it reports back. The window fills in the
// request from its fields when Inicia is clicked and takes the report back; the batch
// itself sees no window.
#pragma once

#include "engine/start_number.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavrel::engine {

struct BatchRequest {
    StartNumber start;                  // Text3
    QString initialCode;                // Text2
    bool customExtensionChosen = false; // Option2 selected
    QString customExtension;            // Text4
    bool copyMode = false;              // Check1 ticked
    QByteArray folder;                  // File1's folder
    std::vector<QByteArray> names;      // List1, the exact names in list order
    // The inode of each listed file as the folder's read gave it, in list order; empty,
    // or 0 at a position, when not known: the batch then looks the file up itself.
    std::vector<quint64> inodes;
    qsizetype leftOut = 0; // files that match beyond the list's capacity
    // Companion files: where each group of names that share one number starts (the
    // first at 0), and how many bytes of each name are its group's stem, which the code
    // and the number replace; the rest of the name stays. Both empty: each file takes a
    // number of its own and keeps its extension part.
    std::vector<int> groupStarts;
    std::vector<int> stemLengths;

    // How many numbers the batch needs: one for each group.
    qsizetype numberCount() const
    {
        return groupStarts.empty() ? qsizetype(names.size()) : qsizetype(groupStarts.size());
    }
};

enum class FileOutcome {
    Renamed,
    Copied,
    // The new name is held by something the look-up among normal files does not count
    // (a hidden file, a folder, a link, a name of 3 characters or fewer): the file keeps
    // its name, as designed, without a word.
    KeptName,
    // The new name is the file's own name already: it keeps it, takes the number, and is
    // not touched (a batch run twice with the same fields changes nothing).
    AlreadyNamed,
    Failed,  // an error kept the file from its new name or its copy; error says which
    NotDone, // the batch ended before this file
};

struct FileReport {
    QByteArray oldName;
    QByteArray newName; // the name it got, or the last one tried; empty when none was
    FileOutcome outcome = FileOutcome::NotDone;
    int error = 0;        // errno, for Failed
    int takenNumbers = 0; // numbers skipped because their names were taken
    // For a file that shares its number with companions: the code and number its group
    // got (the start of each member's new name); empty otherwise, or before a number.
    QByteArray groupName{};
};

enum class BatchEnd {
    Completed,       // every listed file was handled
    CapacityRefused, // the numbers could not fit: nothing was touched
    Overflow,        // the counter ran past 999999
    Cancelled,       // the user stopped it
    LookupFailed,    // the folder could not be looked into any more
    JournalFailed,   // the undo journal could not be written: no further file was touched
};

struct BatchReport {
    BatchEnd end = BatchEnd::Completed;
    StartNumber start;             // the start the batch counted from
    std::vector<FileReport> files; // one for each listed file, in list order
    std::int32_t finalCounter = 0;
    // The attribute bits of the last file read in rename mode; nothing when no file was
    // read (copy mode, or every read failed).
    std::optional<int> rememberedBits;
    // Files that matched the pattern but were left out of the list by its capacity: the
    // batch did not reach them.
    qsizetype leftOut = 0;
};

} // namespace tavrel::engine
