/*
 * Plays the batch's own code over a simulated folder and turns its report into rows, one for each
 * listed file in the request's order. The run settles names and outcomes first; only then is the
 * simulated folder asked what kind of entry held a name that a file could not get.
 */
#include "engine/preview.h"

#include "engine/rename_batch.h"
#include "engine/simulated_folder.h"
#include "platform/files/file_name.h"

#include <algorithm>

namespace tavrel::engine {
namespace {

using platform::SnapshotKind;

// Why the new name made the file keep its own, from what holds that name.
PreviewOutcome heldBy(const SimulatedFolder& folder, const QByteArray& name)
{
    // A name for which the folder gives no kind is treated as Other, so it ends as KeptForOther.
    switch (folder.kindAt(name).value_or(SnapshotKind::Other)) {
    case SnapshotKind::Folder:
    case SnapshotKind::LinkToFolder:
        return PreviewOutcome::KeptForFolder;
    case SnapshotKind::LinkToFile:
    case SnapshotKind::DanglingLink:
        return PreviewOutcome::KeptForLink;
    case SnapshotKind::File:
        // The batch passes on to the next number when the look-up finds a normal file with a name
        // of over 3 characters, so a visible file that made another keep its name is taken for a
        // short-named one.
        return platform::isHiddenName(name) ? PreviewOutcome::KeptForHiddenFile
                                            : PreviewOutcome::KeptForShortName;
    case SnapshotKind::Other:
        break;
    }
    return PreviewOutcome::KeptForOther;
}

PreviewOutcome outcomeOf(const FileReport& file, const SimulatedFolder& folder)
{
    switch (file.outcome) {
    case FileOutcome::Renamed:
        return PreviewOutcome::Renamed;
    case FileOutcome::Copied:
        return PreviewOutcome::Copied;
    case FileOutcome::KeptName:
        return heldBy(folder, file.newName);
    case FileOutcome::AlreadyNamed:
        return PreviewOutcome::KeptOwnName;
    case FileOutcome::Failed:
        return PreviewOutcome::Failed;
    case FileOutcome::NotDone:
        break;
    }
    return PreviewOutcome::NotDone;
}

} // namespace

qsizetype Preview::doneCount() const
{
    return std::count_if(rows.begin(), rows.end(), [](const PreviewRow& row) {
        return row.outcome == PreviewOutcome::Renamed || row.outcome == PreviewOutcome::Copied;
    });
}

Preview previewBatch(const BatchRequest& request, const platform::FolderSnapshot& snapshot,
                     platform::FileOperations& reader)
{
    SimulatedFolder folder(snapshot, reader);
    Preview preview;
    preview.copyMode = request.copyMode;
    preview.groupStarts = request.groupStarts;
    // Without a control or a journal the run cannot be cancelled and records no intents.
    preview.report = runRenameBatch(request, folder);
    preview.rows.reserve(preview.report.files.size());
    for (const FileReport& file : preview.report.files) {
        const PreviewOutcome outcome = outcomeOf(file, folder);
        const bool got = outcome == PreviewOutcome::Renamed || outcome == PreviewOutcome::Copied;
        // The report holds the last name tried even for a file that did not get it: one kept
        // because a folder holds A007 has A007 there, but an empty new name in its row.
        preview.rows.push_back({file.oldName, got ? file.newName : QByteArray(), outcome,
                                file.error, file.takenNumbers, file.groupName});
    }
    return preview;
}

} // namespace tavrel::engine
