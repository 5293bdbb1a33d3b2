#include "platform/files/folder_snapshot.h"

#include "platform/files/folder_reader.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

// The name with the case of each ASCII letter turned; the name itself when it has none.
QByteArray turnedCase(const QByteArray& name)
{
    QByteArray turned = name;
    for (char& c : turned) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return turned;
}

// Asks the file system whether the folder's names ignore case: a folder marked to fold
// case does; otherwise a listed name looked up with the case of its letters turned
// leads to that very entry where they do. A folder holding both forms of a name, or
// none with a letter, counts as minding case. One look-up or two.
bool namesIgnoreCase(int dirFd, const std::vector<SnapshotEntry>& entries)
{
    int flags = 0;
    if (::ioctl(dirFd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL))
        return true;
    const auto named = std::find_if(entries.begin(), entries.end(), [](const SnapshotEntry& e) {
        return turnedCase(e.name) != e.name;
    });
    if (named == entries.end())
        return false;
    const QByteArray turned = turnedCase(named->name);
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const SnapshotEntry& e) { return e.name == turned; }))
        return false;
    struct stat listed {};
    struct stat found {};
    if (::fstatat(dirFd, named->name.constData(), &listed, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(dirFd, turned.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // FUSE file systems that number their files by path (exFAT through FUSE) give each
    // spelling a number of its own: there the same kind, size and modification time tell
    // that the unlisted spelling found the listed file.
    return listed.st_dev == found.st_dev &&
           (listed.st_ino == found.st_ino ||
            ((listed.st_mode & S_IFMT) == (found.st_mode & S_IFMT) &&
             listed.st_size == found.st_size && listed.st_mtim.tv_sec == found.st_mtim.tv_sec &&
             listed.st_mtim.tv_nsec == found.st_mtim.tv_nsec));
}

} // namespace

QByteArray foldedName(const QByteArray& name)
{
    const QString text = QString::fromUtf8(name);
    if (text.toUtf8() != name) {
        // Not UTF-8: only the ASCII letters have a case to fold.
        return name.toLower();
    }
    // Character by character, as the file systems' case tables go: one character never
    // folds into two.
    QList<uint> characters = text.toUcs4();
    for (uint& c : characters)
        c = QChar::toCaseFolded(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size())
        .toUtf8();
}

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
        snapshot.entries.push_back({QByteArray(entry.name), kind, linkError, {}});
        // A copy made later in the batch may give a dangling link its target.
        if (kind == SnapshotKind::DanglingLink) {
            char target[PATH_MAX];
            const ssize_t length =
                ::readlinkat(reader.folderFd(), entry.name, target, sizeof target);
            if (length > 0)
                snapshot.entries.back().linkTarget = QByteArray(target, length);
        }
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
    snapshot.caseInsensitive = namesIgnoreCase(dirFd, snapshot.entries);
    return snapshot;
}

} // namespace tavrel::platform
