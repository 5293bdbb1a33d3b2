#include "platform/files/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

EntryKind kindFromMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISREG(mode))
        return EntryKind::File;
    return EntryKind::Other;
}

EntryKind kindOf(int dirFd, const dirent* entry)
{
    switch (entry->d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat st {};
    if (fstatat(dirFd, entry->d_name, &st, 0) == 0)
        return kindFromMode(st.st_mode);
    // A link whose target is gone is still an entry the user may want to rename.
    if (entry->d_type == DT_LNK)
        return EntryKind::File;
    if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return EntryKind::File;
    return EntryKind::Other;
}

} // namespace

namespace detail {

FolderHandle::FolderHandle(const QByteArray& path) : dir(opendir(path.constData())) {}

FolderHandle::~FolderHandle()
{
    if (dir)
        closedir(static_cast<DIR*>(dir));
}

const char* FolderHandle::next(EntryKind& kind)
{
    DIR* d = static_cast<DIR*>(dir);
    while (const dirent* entry = readdir(d)) {
        const char* n = entry->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        kind = kindOf(dirfd(d), entry);
        return n;
    }
    return nullptr;
}

} // namespace detail

} // namespace tavrel::platform
