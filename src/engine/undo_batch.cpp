#include "engine/undo_batch.h"

#include "platform/files/file_name.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <unistd.h>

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

UndoResult undoCopy(const UndoPlan& plan, const JournalStep& step, platform::FileOperations& files)
{
    const FilePath copy{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> now = files.identity(copy);
    if (!now)
        return {step, UndoOutcome::Gone, 0};
    if (!step.copy || !platform::sameFileUnchanged(*step.copy, *now))
        return {step, UndoOutcome::Changed, 0};
    // Another program may save under the name between the look and the removal, and a
    // removal by name takes whatever stands there then. So the copy is first moved aside,
    // to a hidden name of our own, with the rename that never replaces; what moved is
    // looked at again, and only the very copy is removed. Anything else goes back.
    QByteArray aside;
    for (int tries = 0; tries < 100 && aside.isEmpty(); ++tries) {
        const QByteArray name = asideName();
        if (files.renameFile(copy, name))
            aside = name;
        else if (files.lastError() == ENOENT)
            return {step, UndoOutcome::Gone, 0};
        else if (files.lastError() != EEXIST)
            return {step, UndoOutcome::Failed, files.lastError()};
    }
    if (aside.isEmpty())
        return {step, UndoOutcome::Failed, EEXIST};
    const FilePath moved{plan.folder, aside};
    // The move itself set the change time; the rest must be as it was looked at.
    platform::FileIdentity looked = *now;
    looked.changed.reset();
    const std::optional<platform::FileIdentity> movedNow = files.identity(moved);
    if (movedNow && platform::sameFileUnchanged(looked, *movedNow)) {
        if (files.removeFile(moved))
            return {step, UndoOutcome::Undone, 0};
        const int error = files.lastError();
        files.renameFile(moved, step.newName);
        return {step, UndoOutcome::Failed, error};
    }
    // Not ours: it goes back under its name, never over a file saved there meanwhile.
    if (!files.renameFile(moved, step.newName))
        return {step, UndoOutcome::Failed, files.lastError()};
    return {step, UndoOutcome::Changed, 0};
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

} // namespace

UndoPlan planUndo(const Journal& journal, platform::FileOperations& files)
{
    UndoPlan plan{journal.folder, journal.copyMode, {}, journal.started};
    // Each step is judged in the order of the undo, against the folder as the undos
    // before it leave it: a batch that gave a file the name another file had just left
    // shows that name taken until the later step is undone.
    UndoneFolder folder(journal.folder, files);
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step) {
        const FilePath now{journal.folder, step->newName};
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
