#include "platform/files/folder_snapshot.h"

#include "platform/files/folder_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// What the entry is; for a link that leads nowhere, why (errno) in linkError.
SnapshotKind snapshotKind(const FolderReader& folder, const FolderEntry& entry, int& linkError)
{
    switch (entry.type) {
    case EntryType::File:
        return SnapshotKind::File;
    case EntryType::Folder:
        return SnapshotKind::Folder;
    case EntryType::Other:
        return SnapshotKind::Other;
    case EntryType::Link:
        break;
    }
    const std::optional<EntryType> target = folder.linkTarget(entry.name);
    if (!target) {
        linkError = errno;
        return SnapshotKind::DanglingLink;
    }
    if (*target == EntryType::Folder)
        return SnapshotKind::LinkToFolder;
    return *target == EntryType::File ? SnapshotKind::LinkToFile : SnapshotKind::Other;
}

} // namespace

std::optional<FolderSnapshot> takeFolderSnapshot(const QByteArray& folder)
{
    FolderReader reader(folder);
    if (!reader.isOpen())
        return std::nullopt;
    FolderSnapshot snapshot;
    snapshot.folder = folder;
    FolderEntry entry;
    while (reader.next(entry)) {
        int linkError = 0;
        const SnapshotKind kind = snapshotKind(reader, entry, linkError);
        snapshot.entries.push_back({QByteArray(entry.name), kind, linkError});
    }
    const int dirFd = reader.folderFd();
    struct statvfs fs {};
    if (::fstatvfs(dirFd, &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            snapshot.refusal = EROFS;
        if (fs.f_namemax > 0)
            snapshot.longestName = static_cast<int>(fs.f_namemax);
    }
    if (snapshot.refusal == 0 && ::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
        snapshot.refusal = errno;
    return snapshot;
}

} // namespace tavrel::platform
