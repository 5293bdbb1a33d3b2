#include "engine/undo_batch.h"

#include "platform/files/file_name.h"

#include <cerrno>

namespace tavrel::engine {
namespace {

using platform::FilePath;

bool exists(platform::FileOperations& files, const FilePath& path)
{
    return files.identity(path).has_value();
}

UndoResult undoRename(const UndoPlan& plan, const JournalStep& step,
                      platform::FileOperations& files)
{
    const FilePath now{plan.folder, step.newName};
    if (!exists(files, now))
        return {step, UndoOutcome::Gone, 0};
    if (exists(files, {plan.folder, step.oldName}))
        return {step, UndoOutcome::OldNameTaken, 0};
    if (files.renameFile(now, step.oldName))
        return {step, UndoOutcome::Undone, 0};
    // The old name was taken between the look and the rename, which refused to replace it.
    const int error = files.lastError();
    return {step, error == EEXIST ? UndoOutcome::OldNameTaken : UndoOutcome::Failed, error};
}

UndoResult undoCopy(const UndoPlan& plan, const JournalStep& step, platform::FileOperations& files)
{
    const FilePath copy{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> now = files.identity(copy);
    if (!now)
        return {step, UndoOutcome::Gone, 0};
    if (!step.copy || !(*now == *step.copy))
        return {step, UndoOutcome::Changed, 0};
    if (files.removeFile(copy))
        return {step, UndoOutcome::Undone, 0};
    return {step, UndoOutcome::Failed, files.lastError()};
}

} // namespace

UndoPlan planUndo(const Journal& journal, platform::FileOperations& files)
{
    UndoPlan plan{journal.folder, journal.copyMode, {}};
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step) {
        const FilePath now{journal.folder, step->newName};
        if (step->confirmed)
            plan.steps.push_back(*step);
        // A batch that came to its end confirmed all it did; only one cut off may have
        // done what it did not confirm.
        else if (!journal.ended &&
                 (journal.copyMode
                      ? step->copy && files.identity(now) == step->copy
                      : exists(files, now) && !exists(files, {journal.folder, step->oldName})))
            plan.steps.push_back(*step);
    }
    return plan;
}

std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control)
{
    std::vector<UndoResult> results;
    results.reserve(plan.steps.size());
    BatchProgress progress{0, static_cast<int>(plan.steps.size()), 0, 0};
    for (const JournalStep& step : plan.steps) {
        if (control && control->cancelRequested()) {
            results.push_back({step, UndoOutcome::NotDone, 0});
            continue;
        }
        results.push_back(plan.copyMode ? undoCopy(plan, step, files)
                                        : undoRename(plan, step, files));
        ++progress.filesDone;
        if (control)
            control->progressed(progress);
    }
    return results;
}

} // namespace tavrel::engine
