// What a batch would do, worked out before it runs: the batch itself, played through
// against a simulated folder made from one read of the real one.
#pragma once

#include "engine/batch_request.h"
#include "platform/files/file_operations.h"
#include "platform/files/folder_snapshot.h"

#include <vector>

namespace tavrel::engine {

// What happens to one file, with the reason where it does not get its new name.
enum class PreviewOutcome {
    Renamed,
    Copied,
    // The file keeps its name because its new name is held by...
    KeptForFolder,     // a folder, or a link to one
    KeptForLink,       // a link to a file, or one that leads nowhere
    KeptForHiddenFile, // a hidden file
    KeptForShortName,  // a file whose name has 3 characters or fewer
    KeptForOther,      // another kind of entry
    KeptOwnName,       // the file itself: it has its new name already
    Failed,            // an error keeps the file from its new name or copy; error says which
    NotDone,           // the batch stops before this file
};

struct PreviewRow {
    QByteArray currentName;
    QByteArray newName; // empty when the file keeps its name
    PreviewOutcome outcome = PreviewOutcome::NotDone;
    int error = 0;        // errno, for Failed
    int takenNumbers = 0; // numbers skipped because their names are taken
    // For a companion: the code and number its group gets; empty otherwise.
    QByteArray groupName{};
};

struct Preview {
    BatchReport report;
    bool copyMode = false;
    std::vector<PreviewRow> rows;
    // Companions: where each group of rows that share one number starts; empty when each
    // file is numbered on its own.
    std::vector<int> groupStarts;

    // How many files get their new name or their copy.
    qsizetype doneCount() const;
};

// Nothing happens on the disk: bits are only read, through the given layer.
Preview previewBatch(const BatchRequest& request, const platform::FolderSnapshot& snapshot,
                     platform::FileOperations& reader);

} // namespace tavrel::engine
