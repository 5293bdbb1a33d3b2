/*
 * Plays copies, renames and removals against a name index that the constructor fills from the
 * snapshot. A name becomes a key, the key finds a place, and the place selects the entry and,
 * where case is ignored, its spelling. A copy appends an entry, a rename moves the key and keeps
 * the place, and a removal takes out the key but leaves the entry behind. Failed copies, renames
 * and removals store an errno that later successes don't clear, so lastError must be read right
 * after a failure. The snapshot and the reader are held by reference and must outlive the object.
 */
#include "engine/simulated_folder.h"

#include <cerrno>

namespace tavrel::engine {

using platform::CopyResult;
using platform::LookupAnswer;
using platform::SnapshotKind;

SimulatedFolder::SimulatedFolder(const platform::FolderSnapshot& snapshot,
                                 platform::FileOperations& reader)
    : m_snapshot(snapshot), m_reader(reader)
{
    // The index is sized by name count and total bytes: a.jpg and bc.jpg reserve 2 names and 11
    // bytes.
    qsizetype bytes = 0;
    for (const platform::SnapshotEntry& entry : snapshot.entries)
        bytes += entry.name.size();
    m_entries.reserve(snapshot.entries.size());
    m_index.reserve(static_cast<qsizetype>(snapshot.entries.size()), bytes);
    for (size_t i = 0; i < snapshot.entries.size(); ++i) {
        const platform::SnapshotEntry& entry = snapshot.entries[i];
        add(keyOf(entry.name), {entry.kind, static_cast<qint32>(i)}, entry.name);
    }
}

// The new place is the size of m_entries before the push, so the index is assigned first. Where
// case is ignored, m_spellings grows in step with m_entries, so one place serves both.
void SimulatedFolder::add(const NameIndex::Key& key, Entry entry, const QByteArray& name)
{
    // Of two entries under one key (names that fold alike), the later one holds it.
    m_index.assign(key, static_cast<qint32>(m_entries.size()));
    if (m_snapshot.caseInsensitive)
        m_spellings.push_back(name);
    m_entries.push_back(entry);
}

// After a.jpg is renamed to b.jpg here, the real file is still a.jpg, so the reader is asked under
// the snapshot's name. A copy made here has no file to ask about and gives nothing.
std::optional<int> SimulatedFolder::attributes(const platform::FilePath& file)
{
    const Entry* found = entryAt(keyOf(file.name));
    const platform::SnapshotEntry* read = found ? readAs(*found) : nullptr;
    if (!read)
        return std::nullopt;
    const std::optional<int> bits = m_reader.attributes({m_snapshot.folder, read->name});
    if (!bits)
        return std::nullopt;
    // Hidden comes from the name the file has here.
    return (*bits & ~platform::kAttributeHidden) |
           (platform::isHiddenName(file.name) ? platform::kAttributeHidden : 0);
}

platform::NormalFileLookup SimulatedFolder::findNormalFile(const platform::FilePath& path)
{
    if (!platform::isPlainFileName(path.name) || platform::isHiddenName(path.name))
        return {};
    const Entry* found = entryAt(keyOf(path.name));
    if (!found || found->kind != SnapshotKind::File)
        return {};
    // The name goes back as the caller spelt it, even if the entry differs in case.
    return {LookupAnswer::NormalFile, path.name};
}

int SimulatedFolder::copySourceError(const QByteArray& source) const
{
    const Entry* found = entryAt(keyOf(source));
    if (!found)
        return ENOENT;
    if (found->kind == SnapshotKind::DanglingLink) {
        // Only a read entry is a link.
        const platform::SnapshotEntry& link = *readAs(*found);
        // A link to a name of this folder leads to what a copy made there meanwhile.
        const Entry* target =
            platform::isPlainFileName(link.linkTarget) ? entryAt(keyOf(link.linkTarget)) : nullptr;
        // One step of the link is followed: a target that is itself a link doesn't count, and the
        // recorded error stands.
        if (target && target->kind == SnapshotKind::File)
            return 0;
        // A copy opens what the link leads to, and fails as reaching it failed.
        return link.linkError != 0 ? link.linkError : ENOENT;
    }
    return found->kind == SnapshotKind::File || found->kind == SnapshotKind::LinkToFile ? 0
                                                                                        : EINVAL;
}

// A taken name is reported before a refusal or an excessive length, and with its own result, so
// the caller can tell it from other failures.
CopyResult SimulatedFolder::publishCopy(const QByteArray& newName)
{
    const NameIndex::Key copy = keyOf(newName);
    if (m_index.contains(copy)) {
        m_error = EEXIST;
        return CopyResult::DestinationTaken;
    }
    if (m_snapshot.refusal != 0 || tooLong(newName)) {
        m_error = m_snapshot.refusal != 0 ? m_snapshot.refusal : ENAMETOOLONG;
        return CopyResult::Failed;
    }
    add(copy, {SnapshotKind::File, kMadeHere}, newName);
    return CopyResult::Copied;
}

// In the order the kernel and the Linux file layer meet them.
CopyResult SimulatedFolder::copyFile(const platform::FilePath& source, const QByteArray& newName)
{
    if (!platform::isPlainFileName(source.name) || !platform::isPlainFileName(newName)) {
        m_error = EINVAL;
        return CopyResult::Failed;
    }
    if (const int error = copySourceError(source.name); error != 0) {
        m_error = error;
        return CopyResult::Failed;
    }
    return publishCopy(newName);
}

// Staging adds no entry and doesn't look for a taken name or a refusing folder; those show when
// the copy is published.
std::optional<platform::StagedCopy> SimulatedFolder::stageCopy(const platform::FilePath& source,
                                                               const QByteArray& newName)
{
    int error = !platform::isPlainFileName(source.name) || !platform::isPlainFileName(newName)
                    ? EINVAL
                    : copySourceError(source.name);
    // A name too long is refused before any data is copied.
    if (error == 0 && tooLong(newName))
        error = ENAMETOOLONG;
    if (error != 0) {
        m_error = error;
        return std::nullopt;
    }
    return platform::StagedCopy{source, {}, {}, std::nullopt};
}

// The staged copy isn't consulted, so renaming or removing its source after staging doesn't change
// the outcome.
CopyResult SimulatedFolder::publishStaged(platform::StagedCopy&, const QByteArray& newName)
{
    if (!platform::isPlainFileName(newName)) {
        m_error = EINVAL;
        return CopyResult::Failed;
    }
    return publishCopy(newName);
}

// The order of the checks decides which errno is seen: a missing source, then length, then a held
// target, then the folder's refusal. Nothing changes until all have passed.
bool SimulatedFolder::renameFile(const platform::FilePath& source, const QByteArray& newName)
{
    if (!platform::isPlainFileName(source.name) || !platform::isPlainFileName(newName))
        return failed(EINVAL);
    const NameIndex::Key from = keyOf(source.name);
    const NameIndex::Key to = keyOf(newName);
    // Where names ignore case, a file's own name with its case changed is held too: the
    // no-replace rename refuses it.
    const NameIndex::RenameLookup lookup = m_index.lookUpRename(from, to);
    if (lookup.place() == NameIndex::kAbsent)
        return failed(ENOENT);
    if (tooLong(newName))
        return failed(ENAMETOOLONG);
    if (lookup.targetHeld())
        return failed(EEXIST);
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    m_index.finishRename(lookup, to);
    // The place is unchanged, so the entry keeps its kind and its link to the snapshot; the index
    // holds only the folded name, so the spelling is replaced here.
    if (m_snapshot.caseInsensitive)
        m_spellings[size_t(lookup.place())] = newName;
    return true;
}

std::optional<qint64> SimulatedFolder::fileSize(const platform::FilePath& file)
{
    // Sizes only feed the progress of a copy batch, which a preview does not show.
    if (!m_index.contains(keyOf(file.name)))
        return std::nullopt;
    return 0;
}

std::optional<platform::FileIdentity> SimulatedFolder::identity(const platform::FilePath& file)
{
    if (!m_index.contains(keyOf(file.name)))
        return std::nullopt;
    // Every name present gets the same empty identity, so the answer tells presence and can't tell
    // two files apart.
    return platform::FileIdentity{};
}

bool SimulatedFolder::removeFile(const platform::FilePath& file)
{
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    // The errno is set only when the index had nothing to remove.
    return m_index.remove(keyOf(file.name)) || failed(ENOENT);
}

std::optional<SnapshotKind> SimulatedFolder::kindAt(const QByteArray& name) const
{
    const Entry* found = entryAt(keyOf(name));
    if (!found)
        return std::nullopt;
    return found->kind;
}

// Sized by the index, since m_entries still counts removed entries. Folded keys have lost the
// original case, so those names come from m_spellings.
std::vector<QByteArray> SimulatedFolder::names() const
{
    std::vector<QByteArray> result;
    result.reserve(static_cast<size_t>(m_index.size()));
    m_index.forEachPlace([&](qint32 place, QByteArrayView key) {
        result.push_back(m_snapshot.caseInsensitive ? m_spellings[size_t(place)]
                                                    : key.toByteArray());
    });
    return result;
}

} // namespace tavrel::engine
