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
    m_entries.reserve(static_cast<qsizetype>(snapshot.entries.size()));
    for (const platform::SnapshotEntry& entry : snapshot.entries)
        m_entries.insert(keyOf(entry.name),
                         {entry.kind, entry.name, entry.linkError, entry.name, entry.linkTarget});
}

std::optional<int> SimulatedFolder::attributes(const platform::FilePath& file)
{
    const auto found = m_entries.constFind(keyOf(file.name));
    if (found == m_entries.constEnd() || found->realName.isEmpty())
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
    const auto found = m_entries.constFind(keyOf(path.name));
    if (found == m_entries.constEnd() || found->kind != SnapshotKind::File)
        return {};
    return {LookupAnswer::NormalFile, path.name};
}

int SimulatedFolder::copySourceError(const QByteArray& source) const
{
    const auto found = m_entries.constFind(keyOf(source));
    if (found == m_entries.constEnd())
        return ENOENT;
    if (found->kind == SnapshotKind::DanglingLink) {
        // A link to a name of this folder leads to what a copy made there meanwhile.
        const auto target = platform::isPlainFileName(found->linkTarget)
                                ? m_entries.constFind(keyOf(found->linkTarget))
                                : m_entries.constEnd();
        if (target != m_entries.constEnd() && target->kind == SnapshotKind::File)
            return 0;
        // A copy opens what the link leads to, and fails as reaching it failed.
        return found->linkError != 0 ? found->linkError : ENOENT;
    }
    return found->kind == SnapshotKind::File || found->kind == SnapshotKind::LinkToFile ? 0
                                                                                        : EINVAL;
}

CopyResult SimulatedFolder::publishCopy(const QByteArray& newName)
{
    if (m_entries.contains(keyOf(newName))) {
        m_error = EEXIST;
        return CopyResult::DestinationTaken;
    }
    if (m_snapshot.refusal != 0 || tooLong(newName)) {
        m_error = m_snapshot.refusal != 0 ? m_snapshot.refusal : ENAMETOOLONG;
        return CopyResult::Failed;
    }
    m_entries.insert(keyOf(newName), {SnapshotKind::File, {}, 0, newName, {}});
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
    const auto found = m_entries.find(keyOf(source.name));
    if (found == m_entries.end())
        return failed(ENOENT);
    if (tooLong(newName))
        return failed(ENAMETOOLONG);
    // Where names ignore case, a file's own name with its case changed is held too: the
    // no-replace rename refuses it.
    if (m_entries.contains(keyOf(newName)))
        return failed(EEXIST);
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    Entry moved = *found;
    moved.name = newName;
    m_entries.erase(found);
    m_entries.insert(keyOf(newName), moved);
    return true;
}

std::optional<qint64> SimulatedFolder::fileSize(const platform::FilePath& file)
{
    // Sizes only feed the progress of a copy batch, which a preview does not show.
    if (!m_entries.contains(keyOf(file.name)))
        return std::nullopt;
    return 0;
}

std::optional<platform::FileIdentity> SimulatedFolder::identity(const platform::FilePath& file)
{
    if (!m_entries.contains(keyOf(file.name)))
        return std::nullopt;
    return platform::FileIdentity{};
}

bool SimulatedFolder::removeFile(const platform::FilePath& file)
{
    if (m_snapshot.refusal != 0)
        return failed(m_snapshot.refusal);
    return m_entries.remove(keyOf(file.name)) || failed(ENOENT);
}

std::optional<SnapshotKind> SimulatedFolder::kindAt(const QByteArray& name) const
{
    const auto found = m_entries.constFind(keyOf(name));
    if (found == m_entries.constEnd())
        return std::nullopt;
    return found->kind;
}

std::vector<QByteArray> SimulatedFolder::names() const
{
    std::vector<QByteArray> result;
    result.reserve(static_cast<size_t>(m_entries.size()));
    for (const Entry& entry : m_entries)
        result.push_back(entry.name);
    return result;
}

} // namespace tavrel::engine
