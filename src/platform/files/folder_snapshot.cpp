#include "platform/files/folder_snapshot.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

SnapshotKind kindOfLink(int dirFd, const char* name, int& linkError)
{
    struct stat target {};
    if (::fstatat(dirFd, name, &target, 0) != 0) {
        linkError = errno;
        return SnapshotKind::DanglingLink;
    }
    if (S_ISDIR(target.st_mode))
        return SnapshotKind::LinkToFolder;
    return S_ISREG(target.st_mode) ? SnapshotKind::LinkToFile : SnapshotKind::Other;
}

SnapshotKind kindOf(int dirFd, const dirent* entry, int& linkError)
{
    switch (entry->d_type) {
    case DT_REG:
        return SnapshotKind::File;
    case DT_DIR:
        return SnapshotKind::Folder;
    case DT_LNK:
        return kindOfLink(dirFd, entry->d_name, linkError);
    case DT_UNKNOWN:
        break;
    default:
        return SnapshotKind::Other;
    }
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return SnapshotKind::Other;
    if (S_ISLNK(st.st_mode))
        return kindOfLink(dirFd, entry->d_name, linkError);
    if (S_ISDIR(st.st_mode))
        return SnapshotKind::Folder;
    return S_ISREG(st.st_mode) ? SnapshotKind::File : SnapshotKind::Other;
}

} // namespace

std::optional<FolderSnapshot> takeFolderSnapshot(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    FolderSnapshot snapshot;
    snapshot.folder = folder;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* n = entry->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        int linkError = 0;
        const SnapshotKind kind = kindOf(dirFd, entry, linkError);
        snapshot.entries.push_back({QByteArray(n), kind, linkError});
    }
    struct statvfs fs {};
    if (::fstatvfs(dirFd, &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            snapshot.refusal = EROFS;
        if (fs.f_namemax > 0)
            snapshot.longestName = static_cast<int>(fs.f_namemax);
    }
    if (snapshot.refusal == 0 && ::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
        snapshot.refusal = errno;
    ::closedir(dir);
    return snapshot;
}

} // namespace tavrel::platform
