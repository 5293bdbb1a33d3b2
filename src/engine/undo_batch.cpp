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

// Whether the journal knows the file the step renamed.
bool fileKnown(const JournalStep& step)
{
    return step.inode || step.renamedAs;
}

// Whether the entry is the file the step renamed, as far as the journal knows it: the
// inode of the file renamed, where the file system keeps inode numbers (the intent has
// one); else its size, modification and change times to the nanosecond, which a save
// changes. Any entry counts for a step whose journal did not record the file.
bool recordedFile(const JournalStep& step, const platform::FileIdentity& there)
{
    if (step.renamedAs && step.inode)
        return step.renamedAs->inode == there.inode;
    if (step.renamedAs)
        return step.renamedAs->size == there.size && step.renamedAs->modified == there.modified &&
               step.renamedAs->changed == there.changed;
    return !step.inode || *step.inode == there.inode;
}

// Whether the entry is the file the step renamed: the journal's file, made no later than
// it was renamed where the file system keeps birth times (a file deleted and written anew
// can get the freed inode number back at once).
bool batchFile(const UndoPlan& plan, const JournalStep& step, const platform::FileIdentity& there,
               platform::FileOperations& files)
{
    if (!recordedFile(step, there))
        return false;
    // A file made after the rename (as its change time then stamped it: no file is born
    // after its own change time), or where the journal did not read it after the rename,
    // after the batch started, is not the one it renamed, whatever its number.
    const std::optional<platform::FileTime> madeBy =
        step.renamedAs && step.renamedAs->changed ? step.renamedAs->changed : plan.batchStarted;
    if (!step.inode || !madeBy)
        return true;
    const std::optional<platform::FileTime> born = files.birthTime({plan.folder, step.newName});
    return !born || *born <= *madeBy;
}

// What the undo tells its log of a step: its start, and each hidden name before a file
// of the step is moved there.
class StepMarks {
public:
    StepMarks(UndoMarker* marker, int position) : m_marker(marker), m_position(position) {}
    void mark(const UndoMark& mark)
    {
        if (m_marker)
            m_marker->mark(m_position, mark);
    }

private:
    UndoMarker* m_marker;
    int m_position;
};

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

// A hidden name of our own in the folder, for a file on its way out.
QByteArray asideName()
{
    static std::atomic<unsigned> counter{0};
    return ".tavrel-undo-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter);
}

// Another program may save under a name between the look and the removal, and a
// removal by name takes whatever stands there then. So a file on its way out is first
// moved aside, to a hidden name of our own, with the rename that never replaces; what
// moved is looked at again, and only the very file is removed. Anything else goes back.
// The hidden name is in the undo's log before the move, so that an undo cut off right
// after it is finished by the next. The hidden name, or the outcome when the file could
// not be moved.
std::variant<QByteArray, UndoResult> moveAside(const FilePath& file, bool fromOldName,
                                               const JournalStep& step, StepMarks& marks,
                                               platform::FileOperations& files)
{
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray name = asideName();
        marks.mark({name, fromOldName, false});
        if (files.renameFile(file, name))
            return name;
        if (files.lastError() == ENOENT)
            return UndoResult{step, UndoOutcome::Gone, 0};
        if (files.lastError() != EEXIST)
            return UndoResult{step, UndoOutcome::Failed, files.lastError()};
    }
    return UndoResult{step, UndoOutcome::Failed, EEXIST};
}

// Removes the file moved aside when it is ours; else puts it back under the name it came
// from, never over a file saved there meanwhile, with the outcome given.
UndoResult removeMovedAside(const FilePath& moved, const QByteArray& from, bool ours,
                            const JournalStep& step, UndoOutcome notOurs,
                            platform::FileOperations& files)
{
    if (ours) {
        if (files.removeFile(moved))
            return {step, UndoOutcome::Undone, 0};
        const int error = files.lastError();
        files.renameFile(moved, from);
        return {step, UndoOutcome::Failed, error};
    }
    if (!files.renameFile(moved, from))
        return {step, UndoOutcome::Failed, files.lastError()};
    return {step, notOurs, 0};
}

// The identity looked at before a move aside, as the moved file must still show it: the
// move itself sets the change time.
platform::FileIdentity withoutChangeTime(platform::FileIdentity identity)
{
    identity.changed.reset();
    return identity;
}

// The copy is judged by its change time too, unless the undo that was cut off moved it
// itself (a link of it was left under a hidden name).
UndoResult undoCopy(const UndoPlan& plan, const JournalStep& step, bool movedByUndo,
                    StepMarks& marks, platform::FileOperations& files)
{
    const FilePath copy{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> now = files.identity(copy);
    if (!now)
        return {step, UndoOutcome::Gone, 0};
    if (!step.copy || !platform::sameFileUnchanged(
                          movedByUndo ? withoutChangeTime(*step.copy) : *step.copy, *now))
        return {step, UndoOutcome::Changed, 0};
    const auto aside = moveAside(copy, false, step, marks, files);
    if (const auto* outcome = std::get_if<UndoResult>(&aside))
        return *outcome;
    const FilePath moved{plan.folder, std::get<QByteArray>(aside)};
    const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
    return removeMovedAside(moved, step.newName,
                            movedNow &&
                                platform::sameFileUnchanged(withoutChangeTime(*now), *movedNow),
                            step, UndoOutcome::Changed, files);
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
    const bool oldIsTheFile = plan.copyMode || recordedFile(step, *old);
    if (kind == Leftover::SecondLink)
        return oldIsTheFile && old->device == there.device && old->inode == there.inode;
    return oldIsTheFile && there.size == 0 && old->inode != there.inode &&
           files.findNormalFile({plan.folder, step.newName}).answer ==
               platform::LookupAnswer::NormalFile;
}

// Takes away what a cut-off rename left under the new name, looked at again right before
// and once more after it was moved aside: the file itself stays under its old name.
UndoResult removeLeftover(const UndoPlan& plan, const JournalStep& step, Leftover kind,
                          StepMarks& marks, platform::FileOperations& files)
{
    const FilePath name{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> there = files.identity(name);
    if (!there)
        return {step, UndoOutcome::Undone, 0};
    if (!leftoverThere(plan, step, kind, *there, files))
        return {step, UndoOutcome::NotBatchFile, 0};
    const auto aside = moveAside(name, false, step, marks, files);
    if (const auto* outcome = std::get_if<UndoResult>(&aside))
        return outcome->outcome == UndoOutcome::Gone ? UndoResult{step, UndoOutcome::Undone, 0}
                                                     : *outcome;
    const FilePath moved{plan.folder, std::get<QByteArray>(aside)};
    // The rest must be as it was looked at. A second link is the file under the old name,
    // which still holds it: removing the link loses nothing.
    const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
    const std::optional<platform::FileIdentity> old = files.identity({plan.folder, step.oldName});
    const bool ours =
        movedNow && platform::sameFileUnchanged(withoutChangeTime(*there), *movedNow) && old &&
        (kind == Leftover::SecondLink ? old->inode == movedNow->inode
                                      : old->inode != movedNow->inode && movedNow->size == 0);
    return removeMovedAside(moved, step.newName, ours, step, UndoOutcome::NotBatchFile, files);
}

// Whether the old name holds the empty placeholder an undo cut off took it with, while
// the new name still holds the batch's file.
bool undoPlaceholderThere(const QByteArray& folder, const JournalStep& step,
                          const platform::FileIdentity& old, platform::FileOperations& files)
{
    const std::optional<platform::FileIdentity> there = files.identity({folder, step.newName});
    return there && recordedFile(step, *there) && old.size == 0 && old.inode != there->inode &&
           files.findNormalFile({folder, step.oldName}).answer ==
               platform::LookupAnswer::NormalFile;
}

// Finishes the rename back that an undo cut off began: its placeholder goes from the old
// name, moved aside and looked at once more first, and the file takes the name.
UndoResult finishUndoPlaceholder(const UndoPlan& plan, const JournalStep& step, StepMarks& marks,
                                 platform::FileOperations& files)
{
    const FilePath oldName{plan.folder, step.oldName};
    const std::optional<platform::FileIdentity> old = files.identity(oldName);
    if (old) {
        if (!undoPlaceholderThere(plan.folder, step, *old, files))
            return undoRename(plan, step, files);
        const auto aside = moveAside(oldName, true, step, marks, files);
        if (const auto* outcome = std::get_if<UndoResult>(&aside)) {
            if (outcome->outcome != UndoOutcome::Gone)
                return *outcome;
        } else {
            const FilePath moved{plan.folder, std::get<QByteArray>(aside)};
            const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
            const bool ours = movedNow &&
                              platform::sameFileUnchanged(withoutChangeTime(*old), *movedNow) &&
                              movedNow->size == 0;
            const UndoResult removed =
                removeMovedAside(moved, step.oldName, ours, step, UndoOutcome::OldNameTaken, files);
            if (removed.outcome != UndoOutcome::Undone)
                return removed;
        }
    }
    return undoRename(plan, step, files);
}

// A file an undo cut off had moved to a hidden name: removed when it is what the step
// was taking away (the copy, or a second link to a file that keeps another name) or an
// empty file (the placeholder the move took the hidden name with, where there are no
// hard links), else put back under the name it came from, where that is free. True when
// it was a second link to the copy still under the new name: the link moved the copy's
// change time.
bool recoverAside(const UndoPlan& plan, const JournalStep& step, const UndoMark& mark,
                  platform::FileOperations& files)
{
    const FilePath moved{plan.folder, mark.aside};
    const std::optional<platform::FileIdentity> there = files.identity(moved);
    if (!there)
        return false;
    const auto sameFileAs = [&](const QByteArray& name) {
        const std::optional<platform::FileIdentity> other = files.identity({plan.folder, name});
        return other && other->device == there->device && other->inode == there->inode;
    };
    const bool linkOfNewName = sameFileAs(step.newName);
    bool ours = there->size == 0 || linkOfNewName;
    if (plan.copyMode)
        ours = ours ||
               (step.copy && platform::sameFileUnchanged(withoutChangeTime(*step.copy), *there));
    else
        ours = ours || sameFileAs(step.oldName);
    if (ours)
        files.removeFile(moved);
    else
        files.renameFile(moved, mark.fromOldName ? step.oldName : step.newName);
    return plan.copyMode && linkOfNewName;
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
    // The step is back already: the folder shows it as it is.
    void back(const JournalStep& step, bool copyMode)
    {
        m_names.erase(step.newName);
        if (!copyMode)
            m_names.erase(step.oldName);
    }
    void undo(const JournalStep& step, bool copyMode)
    {
        m_names[step.newName] = std::nullopt;
        if (!copyMode)
            m_names[step.oldName] =
                step.renamedAs && step.inode ? step.renamedAs->inode : step.inode.value_or(0);
    }

private:
    const QByteArray& m_folder;
    platform::FileOperations& m_files;
    std::map<QByteArray, std::optional<quint64>> m_names;
};

// The leftover of a rename cut off in a fallback that the step's new name holds, as the
// folder stands for this step: a second link where the new name and the old one are the
// same file (the step's, where the journal knows it), linked since the batch started; an
// empty regular file under the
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
    const bool oldIsTheFile = journal.copyMode || recordedFile(step, *old);
    // A copy that was announced is judged as a copy, even an empty one.
    if (!oldIsTheFile || (step.copy && step.copy->inode == there->inode))
        return std::nullopt;
    // A link moves the file's change time: two names of one file that did not change since
    // the batch started were two names before it, and both stay.
    if (!journal.copyMode && there->device == old->device && there->inode == old->inode)
        return journal.started && there->changed && *there->changed > *journal.started
                   ? std::optional(Leftover::SecondLink)
                   : std::nullopt;
    if (!journal.started || there->size != 0)
        return std::nullopt;
    // FAT keeps modification times to 2 seconds, rounded down.
    const platform::FileTime madeBy{there->modified.seconds + 2, there->modified.nanoseconds};
    if (madeBy < *journal.started || files.findNormalFile({journal.folder, step.newName}).answer !=
                                         platform::LookupAnswer::NormalFile)
        return std::nullopt;
    return Leftover::Placeholder;
}

// Where an undo cut off left the step, as the folder stands for it: a second link of its
// own under both names, its placeholder under the old name, or the file back under the
// old name already (a copy gone from its name already, whoever took it away). A step of a journal
// that knows its file is back too when the file it renamed is under its old name and the new name
// is free.
std::optional<Leftover> cutUndoStateOf(const Journal& journal, const JournalStep& step, bool marked,
                                       UndoneFolder& folder, platform::FileOperations& files)
{
    // A copy the batch made that is no longer under its name is gone as its undo would
    // take it away: after an undo cut off, or one whose journal could not be written anew
    // (its folder full), it is done, not failed.
    if (journal.copyMode)
        return !folder.holds(step.newName) ? std::optional(Leftover::AlreadyBack) : std::nullopt;
    // Names that the undo of newer steps changes are judged as it leaves them.
    const std::optional<quint64> oldEntry = folder.entry(step.oldName);
    const std::optional<platform::FileIdentity> old =
        files.identity({journal.folder, step.oldName});
    if (!oldEntry || !old || old->inode != *oldEntry)
        return std::nullopt;
    const bool oldIsTheFile = recordedFile(step, *old);
    const std::optional<quint64> newEntry = folder.entry(step.newName);
    const std::optional<platform::FileIdentity> there =
        newEntry ? files.identity({journal.folder, step.newName}) : std::nullopt;
    const bool sameFile = there && there->device == old->device && there->inode == old->inode;
    // Where the journal knows the file, the file under the old name is back, whatever
    // the new name holds now (the file of an older step, in a renumbering); else only
    // an undo that began the step and left the new name free brought it back.
    if (oldIsTheFile && !sameFile && (fileKnown(step) || (marked && !newEntry)))
        return Leftover::AlreadyBack;
    if (!marked || !there || there->inode != *newEntry)
        return std::nullopt;
    if (oldIsTheFile && sameFile)
        return Leftover::SecondLink;
    if (undoPlaceholderThere(journal.folder, step, *old, files))
        return Leftover::UndoPlaceholder;
    return std::nullopt;
}

} // namespace

UndoPlan planUndo(const Journal& journal, platform::FileOperations& files, const UndoMarks& marks)
{
    UndoPlan plan{journal.folder, journal.copyMode, {}, journal.started, {}, journal.groups, {}};
    // Each step is judged in the order of the undo, against the folder as the undos
    // before it leave it: a batch that gave a file the name another file had just left
    // shows that name taken until the later step is undone.
    UndoneFolder folder(journal.folder, files);
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step) {
        const FilePath now{journal.folder, step->newName};
        const auto marked = marks.find(step->position);
        if (marked != marks.end()) {
            for (const UndoMark& mark : marked->second) {
                if (!mark.aside.isEmpty() && exists(files, {journal.folder, mark.aside}))
                    plan.asides[step->position].push_back(mark);
            }
        }
        // A step an undo cut off brought back is back, whatever the folder shows of it
        // (a renumbering's older step puts its file under this one's new name).
        const bool done =
            marked != marks.end() && std::any_of(marked->second.begin(), marked->second.end(),
                                                 [](const UndoMark& mark) { return mark.done; });
        std::optional<Leftover> left;
        if (done)
            left = Leftover::AlreadyBack;
        else if (marked != marks.end() || step->confirmed)
            left = cutUndoStateOf(journal, *step, marked != marks.end(), folder, files);
        if (!left)
            left = leftoverOf(journal, *step, folder, files);
        if (left) {
            plan.steps.push_back(*step);
            plan.leftovers[step->position] = *left;
            if (left == Leftover::AlreadyBack)
                folder.back(*step, journal.copyMode);
            else
                folder.undo(*step, journal.copyMode);
            continue;
        }
        bool made = step->confirmed || marked != marks.end();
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

namespace {

// One step taken back. The log knows of the step before any of its calls: an undo cut
// off in the middle of it is finished by the next.
UndoResult undoStep(const UndoPlan& plan, const JournalStep& step, platform::FileOperations& files,
                    UndoMarker* marker)
{
    StepMarks marks(marker, step.position);
    marks.mark({});
    bool movedByUndo = false;
    if (const auto asides = plan.asides.find(step.position); asides != plan.asides.end()) {
        for (const UndoMark& mark : asides->second)
            movedByUndo = recoverAside(plan, step, mark, files) || movedByUndo;
    }
    const auto leftover = plan.leftovers.find(step.position);
    const std::optional<Leftover> kind =
        leftover != plan.leftovers.end() ? std::optional(leftover->second) : std::nullopt;
    UndoResult result;
    if (kind == Leftover::AlreadyBack)
        result = {step, UndoOutcome::Undone, 0};
    else if (kind == Leftover::UndoPlaceholder)
        result = finishUndoPlaceholder(plan, step, marks, files);
    else if (kind)
        result = removeLeftover(plan, step, *kind, marks, files);
    else
        result = plan.copyMode ? undoCopy(plan, step, movedByUndo, marks, files)
                               : undoRename(plan, step, files);
    if (result.outcome == UndoOutcome::Undone)
        marks.mark({{}, false, true});
    return result;
}

} // namespace

std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control, UndoMarker* marker)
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
            if (held != end) {
                // A member's old name is taken: the whole group stays, untouched.
                results.push_back(
                    {step, first == held ? UndoOutcome::OldNameTaken : UndoOutcome::HeldWithGroup,
                     0});
            } else {
                results.push_back(undoStep(plan, step, files, marker));
            }
            ++progress.filesDone;
            if (control)
                control->progressed(progress);
        }
    }
    return results;
}

} // namespace tavrel::engine
