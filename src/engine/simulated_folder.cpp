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
    m_entries.reserve(snapshot.entries.size());
    m_index.reserve(static_cast<qsizetype>(snapshot.entries.size()));
    for (const platform::SnapshotEntry& entry : snapshot.entries)
        add(keyOf(entry.name), {entry.kind, entry.name, entry.linkError, {}, entry.linkTarget},
            entry.name);
}

void SimulatedFolder::add(const NameIndex::Key& key, Entry entry, const QByteArray& name)
{
    // Of two entries under one key (names that fold alike), the later one holds it.
    m_index.assign(key, static_cast<qint32>(m_entries.size()));
    if (m_snapshot.caseInsensitive)
        entry.spelling = name;
    m_entries.push_back(std::move(entry));
}

std::optional<int> SimulatedFolder::attributes(const platform::FilePath& file)
{
    const Entry* found = entryAt(keyOf(file.name));
    if (!found || found->realName.isEmpty())
        return std::nullopt;
    const std::optional<int> bits = m_reader.attributes({m_snapshot.folder, found->realName});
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
    return {LookupAnswer::NormalFile, path.name};
}

int SimulatedFolder::copySourceError(const QByteArray& source) const
{
    const Entry* found = entryAt(keyOf(source));
    if (!found)
        return ENOENT;
    if (found->kind == SnapshotKind::DanglingLink) {
        // A link to a name of this folder leads to what a copy made there meanwhile.
        const Entry* target = platform::isPlainFileName(found->linkTarget)
                                  ? entryAt(keyOf(found->linkTarget))
                                  : nullptr;
        if (target && target->kind == SnapshotKind::File)
            return 0;
        // A copy opens what the link leads to, and fails as reaching it failed.
        return found->linkError != 0 ? found->linkError : ENOENT;
    }
    return found->kind == SnapshotKind::File || found->kind == SnapshotKind::LinkToFile ? 0
                                                                                        : EINVAL;
}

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
    add(copy, {SnapshotKind::File, {}, 0, {}, {}}, newName);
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

CopyResult SimulatedFolder::publishStaged(platform::StagedCopy&, const QByteArray& newName)
{
    if (!platform::isPlainFileName(newName)) {
        m_error = EINVAL;
        return CopyResult::Failed;
    }
    return publishCopy(newName);
}

bool SimulatedFolder::renameFile(const platform::FilePath& source, const QByteArray& newName)
{
    if (!platform::isPlainFileName(source.name) || !platform::isPlainFileName(newName))
        return failed(EINVAL);
    const NameIndex::Key from = keyOf(source.name);
    const qint32 at = m_index.find(from);
    if (at == NameIndex::kAbsent)
        return failed(ENOENT);
    if (tooLong(newName))
        return failed(ENAMETOOLONG);
    // Where names ignore case, a file's own name with its case changed is held too: the
    // no-replace rename refuses it.
    const NameIndex::Key to = keyOf(newName);
    if (m_index.contains(to))
        return failed(EEXIST);
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    m_index.rename(from, to);
    if (m_snapshot.caseInsensitive)
        m_entries[size_t(at)].spelling = newName;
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
    return platform::FileIdentity{};
}

bool SimulatedFolder::removeFile(const platform::FilePath& file)
{
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    return m_index.remove(keyOf(file.name)) || failed(ENOENT);
}

std::optional<SnapshotKind> SimulatedFolder::kindAt(const QByteArray& name) const
{
    const Entry* found = entryAt(keyOf(name));
    if (!found)
        return std::nullopt;
    return found->kind;
}

std::vector<QByteArray> SimulatedFolder::names() const
{
    std::vector<QByteArray> result;
    result.reserve(static_cast<size_t>(m_index.size()));
    m_index.forEachPlace([&](qint32 place, const QByteArray& key) {
        result.push_back(m_snapshot.caseInsensitive ? m_entries[size_t(place)].spelling : key);
    });
    return result;
}

} // namespace tavrel::engine
