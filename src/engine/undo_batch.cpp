#include "engine/undo_batch.h"

#include "platform/files/file_name.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <unistd.h>
#include <variant>

namespace tavrel::engine {
namespace {

using platform::FilePath;

bool exists(platform::FileOperations& files, const FilePath& path)
{
    return files.identity(path).has_value();
}

// Whether the entry is the file the step renamed: the same inode, and made before the
// batch started where the file system keeps birth times (a file deleted and written
// anew can get the freed inode number back at once). Any entry counts for a step of a
// journal of an earlier version, which did not record the file.
bool batchFile(const UndoPlan& plan, const JournalStep& step, const platform::FileIdentity& there,
               platform::FileOperations& files)
{
    if (!step.inode)
        return true;
    if (*step.inode != there.inode)
        return false;
    if (!plan.batchStarted)
        return true;
    const std::optional<platform::FileTime> born = files.birthTime({plan.folder, step.newName});
    return !born || *born <= *plan.batchStarted;
}

UndoResult undoRename(const UndoPlan& plan, const JournalStep& step,
                      platform::FileOperations& files)
{
    const FilePath now{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> there = files.identity(now);
    if (!there)
        return {step, UndoOutcome::Gone, 0};
    // A file deleted and written anew, moved over the name, or a link put there is not
    // the batch's: it keeps the name.
    if (!batchFile(plan, step, *there, files))
        return {step, UndoOutcome::NotBatchFile, 0};
    if (exists(files, {plan.folder, step.oldName}))
        return {step, UndoOutcome::OldNameTaken, 0};
    if (files.renameFile(now, step.oldName))
        return {step, UndoOutcome::Undone, 0};
    // The old name was taken between the look and the rename, which refused to replace it.
    const int error = files.lastError();
    return {step, error == EEXIST ? UndoOutcome::OldNameTaken : UndoOutcome::Failed, error};
}

// A hidden name of our own in the folder, for a copy on its way out.
QByteArray asideName()
{
    static std::atomic<unsigned> counter{0};
    return ".tavrel-undo-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter);
}

// Another program may save under a name between the look and the removal, and a
// removal by name takes whatever stands there then. So a file on its way out is first
// moved aside, to a hidden name of our own, with the rename that never replaces; what
// moved is looked at again, and only the very file is removed. Anything else goes back.
// The hidden name, or the outcome when the file could not be moved.
std::variant<QByteArray, UndoResult> moveAside(const FilePath& file, const JournalStep& step,
                                               platform::FileOperations& files)
{
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray name = asideName();
        if (files.renameFile(file, name))
            return name;
        if (files.lastError() == ENOENT)
            return UndoResult{step, UndoOutcome::Gone, 0};
        if (files.lastError() != EEXIST)
            return UndoResult{step, UndoOutcome::Failed, files.lastError()};
    }
    return UndoResult{step, UndoOutcome::Failed, EEXIST};
}

// Removes the file moved aside when it is ours; else puts it back under the step's new
// name, never over a file saved there meanwhile, with the outcome given.
UndoResult removeMovedAside(const FilePath& moved, bool ours, const JournalStep& step,
                            UndoOutcome notOurs, platform::FileOperations& files)
{
    if (ours) {
        if (files.removeFile(moved))
            return {step, UndoOutcome::Undone, 0};
        const int error = files.lastError();
        files.renameFile(moved, step.newName);
        return {step, UndoOutcome::Failed, error};
    }
    if (!files.renameFile(moved, step.newName))
        return {step, UndoOutcome::Failed, files.lastError()};
    return {step, notOurs, 0};
}

UndoResult undoCopy(const UndoPlan& plan, const JournalStep& step, platform::FileOperations& files)
{
    const FilePath copy{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> now = files.identity(copy);
    if (!now)
        return {step, UndoOutcome::Gone, 0};
    if (!step.copy || !platform::sameFileUnchanged(*step.copy, *now))
        return {step, UndoOutcome::Changed, 0};
    const auto aside = moveAside(copy, step, files);
    if (const auto* outcome = std::get_if<UndoResult>(&aside))
        return *outcome;
    const FilePath moved{plan.folder, std::get<QByteArray>(aside)};
    // The move itself set the change time; the rest must be as it was looked at.
    platform::FileIdentity looked = *now;
    looked.changed.reset();
    const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
    return removeMovedAside(moved, movedNow && platform::sameFileUnchanged(looked, *movedNow), step,
                            UndoOutcome::Changed, files);
}

// Whether the new name holds the leftover of the step, as the plan found it: a second
// link to the very file under the old name, or an empty regular file while the old name
// still holds the file (the batch's file in rename mode, the source in copy mode).
bool leftoverThere(const UndoPlan& plan, const JournalStep& step, Leftover kind,
                   const platform::FileIdentity& there, platform::FileOperations& files)
{
    const std::optional<platform::FileIdentity> old = files.identity({plan.folder, step.oldName});
    if (!old)
        return false;
    const bool oldIsTheFile = plan.copyMode || !step.inode || old->inode == *step.inode;
    if (kind == Leftover::SecondLink)
        return oldIsTheFile && old->device == there.device && old->inode == there.inode;
    return oldIsTheFile && there.size == 0 && old->inode != there.inode &&
           files.findNormalFile({plan.folder, step.newName}).answer ==
               platform::LookupAnswer::NormalFile;
}

// Takes away what a cut-off rename left under the new name, looked at again right before
// and once more after it was moved aside: the file itself stays under its old name.
UndoResult removeLeftover(const UndoPlan& plan, const JournalStep& step, Leftover kind,
                          platform::FileOperations& files)
{
    const FilePath name{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> there = files.identity(name);
    if (!there)
        return {step, UndoOutcome::Undone, 0};
    if (!leftoverThere(plan, step, kind, *there, files))
        return {step, UndoOutcome::NotBatchFile, 0};
    const auto aside = moveAside(name, step, files);
    if (const auto* outcome = std::get_if<UndoResult>(&aside))
        return outcome->outcome == UndoOutcome::Gone ? UndoResult{step, UndoOutcome::Undone, 0}
                                                     : *outcome;
    const FilePath moved{plan.folder, std::get<QByteArray>(aside)};
    // The move set the change time; the rest must be as it was looked at. A second link
    // is the file under the old name, which still holds it: removing the link loses
    // nothing.
    platform::FileIdentity looked = *there;
    looked.changed.reset();
    const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
    const std::optional<platform::FileIdentity> old = files.identity({plan.folder, step.oldName});
    const bool ours =
        movedNow && platform::sameFileUnchanged(looked, *movedNow) && old &&
        (kind == Leftover::SecondLink ? old->inode == movedNow->inode
                                      : old->inode != movedNow->inode && movedNow->size == 0);
    return removeMovedAside(moved, ours, step, UndoOutcome::NotBatchFile, files);
}

// The folder's names as the undo leaves them: the names the steps undone so far freed
// and took, over the names the folder holds now.
class UndoneFolder {
public:
    UndoneFolder(const QByteArray& folder, platform::FileOperations& files)
        : m_folder(folder), m_files(files)
    {
    }
    bool holds(const QByteArray& name) { return entry(name).has_value(); }
    // The inode under the name; 0 for a file of a step of an earlier journal.
    std::optional<quint64> entry(const QByteArray& name)
    {
        const auto known = m_names.find(name);
        if (known != m_names.end())
            return known->second;
        const std::optional<platform::FileIdentity> there = m_files.identity({m_folder, name});
        return there ? std::optional<quint64>(there->inode) : std::nullopt;
    }
    void undo(const JournalStep& step, bool copyMode)
    {
        m_names[step.newName] = std::nullopt;
        if (!copyMode)
            m_names[step.oldName] = step.inode.value_or(0);
    }

private:
    const QByteArray& m_folder;
    platform::FileOperations& m_files;
    std::map<QByteArray, std::optional<quint64>> m_names;
};

// The leftover of a rename cut off in a fallback that the step's new name holds, as the
// folder stands for this step: a second link where the new name and the old one are the
// same file (the step's, where the journal knows it); an empty regular file under the
// new name, made since the batch started, while the old name still holds the file, for
// a step the journal did not confirm of a batch that was cut off. Only the step in
// progress at the cut can leave either.
std::optional<Leftover> leftoverOf(const Journal& journal, const JournalStep& step,
                                   UndoneFolder& folder, platform::FileOperations& files)
{
    if (step.confirmed || journal.ended)
        return std::nullopt;
    // Names that the undo of newer steps changes are judged as it leaves them.
    const std::optional<quint64> newEntry = folder.entry(step.newName);
    const std::optional<quint64> oldEntry = newEntry ? folder.entry(step.oldName) : std::nullopt;
    if (!oldEntry)
        return std::nullopt;
    const std::optional<platform::FileIdentity> there =
        files.identity({journal.folder, step.newName});
    const std::optional<platform::FileIdentity> old =
        files.identity({journal.folder, step.oldName});
    if (!there || !old || there->inode != *newEntry || old->inode != *oldEntry)
        return std::nullopt;
    const bool oldIsTheFile = journal.copyMode || !step.inode || old->inode == *step.inode;
    // A copy that was announced is judged as a copy, even an empty one.
    if (!oldIsTheFile || (step.copy && step.copy->inode == there->inode))
        return std::nullopt;
    if (!journal.copyMode && there->device == old->device && there->inode == old->inode)
        return Leftover::SecondLink;
    if (!journal.started || there->size != 0)
        return std::nullopt;
    // FAT keeps modification times to 2 seconds, rounded down.
    const platform::FileTime madeBy{there->modified.seconds + 2, there->modified.nanoseconds};
    if (madeBy < *journal.started || files.findNormalFile({journal.folder, step.newName}).answer !=
                                         platform::LookupAnswer::NormalFile)
        return std::nullopt;
    return Leftover::Placeholder;
}

} // namespace

UndoPlan planUndo(const Journal& journal, platform::FileOperations& files)
{
    UndoPlan plan{journal.folder, journal.copyMode, {}, journal.started, {}, journal.groups};
    // Each step is judged in the order of the undo, against the folder as the undos
    // before it leave it: a batch that gave a file the name another file had just left
    // shows that name taken until the later step is undone.
    UndoneFolder folder(journal.folder, files);
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step) {
        const FilePath now{journal.folder, step->newName};
        if (const std::optional<Leftover> left = leftoverOf(journal, *step, folder, files)) {
            plan.steps.push_back(*step);
            plan.leftovers[step->position] = *left;
            folder.undo(*step, journal.copyMode);
            continue;
        }
        bool made = step->confirmed;
        // A batch that came to its end confirmed all it did; only one cut off may have
        // done what it did not confirm.
        if (!made && !journal.ended) {
            if (journal.copyMode) {
                const std::optional<platform::FileIdentity> there = files.identity(now);
                made = step->copy && there && folder.holds(step->newName) &&
                       platform::sameFileUnchanged(*step->copy, *there);
            } else {
                // Only the very file the batch meant to rename: one that took the new
                // name some other way says nothing of the batch.
                const std::optional<quint64> there = folder.entry(step->newName);
                made = there && (!step->inode || *there == *step->inode) &&
                       !folder.holds(step->oldName);
            }
        }
        if (made) {
            plan.steps.push_back(*step);
            folder.undo(*step, journal.copyMode);
        }
    }
    return plan;
}

namespace {

// The first position of the group of companions that holds the position; the position
// itself for a file numbered on its own.
int groupOf(const UndoPlan& plan, int position)
{
    auto group = plan.groups.upper_bound(position);
    if (group == plan.groups.begin())
        return position;
    --group;
    return position - group->first < group->second ? group->first : position;
}

// The end of the run of steps from `first` on that belong to one group of companions.
size_t groupRunEnd(const UndoPlan& plan, size_t first)
{
    const int group = groupOf(plan, plan.steps[first].position);
    size_t end = first + 1;
    while (end < plan.steps.size() && groupOf(plan, plan.steps[end].position) == group)
        ++end;
    return end;
}

// The member of the run whose rename back would meet its old name taken (by another
// file than the run's own members under their new names, which the undo frees), or the
// run's end when every member can go back.
size_t heldMember(const UndoPlan& plan, size_t first, size_t end, platform::FileOperations& files)
{
    for (size_t i = first; i < end; ++i) {
        const JournalStep& step = plan.steps[i];
        if (plan.leftovers.count(step.position))
            continue;
        const std::optional<platform::FileIdentity> there =
            files.identity({plan.folder, step.newName});
        if (!there || !batchFile(plan, step, *there, files) ||
            !exists(files, {plan.folder, step.oldName}))
            continue;
        const bool freedByTheRun = std::any_of(
            plan.steps.begin() + std::ptrdiff_t(first), plan.steps.begin() + std::ptrdiff_t(end),
            [&](const JournalStep& member) { return member.newName == step.oldName; });
        if (!freedByTheRun)
            return i;
    }
    return end;
}

} // namespace

std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control)
{
    std::vector<UndoResult> results;
    results.reserve(plan.steps.size());
    BatchProgress progress{0, static_cast<int>(plan.steps.size()), 0, 0};
    // Companions renamed together go back together or stay together: the old names of
    // all of a group's members are looked at first, and a stop comes only between
    // groups. A copy goes on its own: the files copied stay as they were anyway.
    for (size_t first = 0; first < plan.steps.size();) {
        const size_t end = plan.copyMode ? first + 1 : groupRunEnd(plan, first);
        if (control && control->cancelRequested()) {
            for (; first < end; ++first)
                results.push_back({plan.steps[first], UndoOutcome::NotDone, 0});
            continue;
        }
        const size_t held = end - first > 1 ? heldMember(plan, first, end, files) : end;
        for (; first < end; ++first) {
            const JournalStep& step = plan.steps[first];
            const auto leftover = plan.leftovers.find(step.position);
            if (held != end)
                results.push_back(
                    {step, first == held ? UndoOutcome::OldNameTaken : UndoOutcome::HeldWithGroup,
                     0});
            else if (leftover != plan.leftovers.end())
                results.push_back(removeLeftover(plan, step, leftover->second, files));
            else
                results.push_back(plan.copyMode ? undoCopy(plan, step, files)
                                                : undoRename(plan, step, files));
            ++progress.filesDone;
            if (control)
                control->progressed(progress);
        }
    }
    return results;
}

} // namespace tavrel::engine
