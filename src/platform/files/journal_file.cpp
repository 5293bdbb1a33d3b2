/*
 * Finds and creates the per-user state folder, appends to and reads back files, and tells folders
 * apart by identity and change time. Failures come back as errno values from the folder and rename
 * functions, stay in error() for AppendFile, and shrink to an empty optional in the readers. Both
 * readers go through openOwnFile, so its checks cover partial and whole reads alike. For a new
 * file to outlast a power cut, append must be followed by sync and then by syncFolder on its
 * parent.
 */
#include "platform/files/journal_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavrel::platform {

QByteArray journalFolder()
{
    // Only an absolute path counts, as the base directory rules ask.
    QByteArray base = qgetenv("XDG_STATE_HOME");
    // An unset variable reads as an empty array, so it takes the fallback as well.
    if (!base.startsWith('/'))
        base = qgetenv("HOME") + "/.local/state";
    return base + "/tavrel";
}

// Makes one folder per slash, from the top down: "/a/b" gives "/a" with mode 0755, then "/a/b"
// with 0700, both cut by the umask. Folders that exist keep their mode.
int makeFolderPath(const QByteArray& path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), slash < 0 ? 0700 : 0755) != 0 &&
            errno != EEXIST)
            return errno;
        if (slash < 0)
            break;
    }
    // mkdir also says EEXIST for a plain file, so only this look at the result proves that a
    // folder is there.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

AppendFile::AppendFile(const QByteArray& path, Open open)
    : m_file(::open(path.constData(),
                    O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC |
                        (open == Open::New ? O_EXCL : 0),
                    0600))
{
    if (!m_file.isOpen())
        m_error = errno;
}

// A write may take only part of the bytes, and the loop carries on from there. After a failure the
// part already written stays in the file, so a reader can meet a cut-off last line.
bool AppendFile::append(const QByteArray& bytes)
{
    if (!m_file.isOpen())
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(m_file.get(), bytes.constData() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        done += put;
    }
    return true;
}

// fdatasync covers the data and the file size needed to read it back, not the file's name in its
// folder.
bool AppendFile::sync()
{
    if (!m_file.isOpen())
        return false;
    if (::fdatasync(m_file.get()) == 0)
        return true;
    m_error = errno;
    return false;
}

int syncFolder(const QByteArray& path)
{
    const Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return errno;
    return ::fsync(folder.get()) == 0 ? 0 : errno;
}

std::optional<QByteArray> readWholeFile(const QByteArray& path)
{
    return readFileStart(path, -1);
}

// Mode 0755 under the caller's own user id gives 0, while 0775 gives kErrorStoreNotOwn. A symbolic
// link is judged by the folder it leads to.
int storeFolderTrust(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 ? 0
                                                                               : kErrorStoreNotOwn;
}

int openOwnFile(const QByteArray& path)
{
    // Not through a link, and without waiting on a FIFO.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // Checking the open descriptor instead of the path means the file examined is the one that
    // gets read, even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readFileStart(const QByteArray& path, qsizetype bytes)
{
    const Descriptor file(openOwnFile(path));
    if (!file.isOpen())
        return std::nullopt;
    QByteArray data;
    char buffer[65536];
    for (;;) {
        // A negative limit means no limit. With 100000, the reads ask for at most 65536 and then
        // 34464 bytes; after that want is 0, which ends the loop just as the end of the file does.
        const size_t want = bytes < 0
                                ? sizeof buffer
                                : std::min<size_t>(sizeof buffer, size_t(bytes - data.size()));
        const ssize_t got = want == 0 ? 0 : ::read(file.get(), buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
        data.append(buffer, got);
    }
}

bool removeFilePath(const QByteArray& path)
{
    return ::unlink(path.constData()) == 0;
}

// The kernel checks and renames in one step, so a file appearing at the target in between cannot
// be overwritten; a taken name gives EEXIST.
int renamePathNoReplace(const QByteArray& from, const QByteArray& to)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

namespace {

// ntfs-3g gives no birth time to a status call, but tells the creation time NTFS keeps
// in an extended attribute of its own: 100 ns steps since 1601, little-endian. A folder
// made anew can get the old one's record number there too.
std::optional<FileTime> ntfsCreationTime(const QByteArray& path)
{
    unsigned char bytes[8];
    if (::getxattr(path.constData(), "system.ntfs_crtime", bytes, sizeof bytes) !=
        ssize_t(sizeof bytes))
        return std::nullopt;
    quint64 steps = 0;
    for (int i = 7; i >= 0; --i)
        steps = steps << 8 | bytes[i];
    constexpr qint64 kStepsPerSecond = 10000000;
    constexpr qint64 kSecondsFrom1601To1970 = 11644473600;
    // For example, 116444736010000005 steps are 11644473601 s and 5 steps over, giving second 1 of
    // 1970 and 500 ns.
    return FileTime{qint64(steps / kStepsPerSecond) - kSecondsFrom1601To1970,
                    qint64(steps % kStepsPerSecond) * 100};
}

} // namespace

std::optional<FolderIdentity> folderIdentity(const QByteArray& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_TYPE | STATX_INO | STATX_BTIME, &st) != 0 ||
        !S_ISDIR(st.stx_mode))
        return std::nullopt;
    FolderIdentity id{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, {}, 0};
    // Only a file system that keeps birth times says so; the others get none.
    if (st.stx_mask & STATX_BTIME) {
        id.bornSeconds = static_cast<qint64>(st.stx_btime.tv_sec);
        id.bornNanoseconds = static_cast<qint64>(st.stx_btime.tv_nsec);
    } else if (const std::optional<FileTime> born = ntfsCreationTime(path)) {
        id.bornSeconds = born->seconds;
        id.bornNanoseconds = born->nanoseconds;
    }
    return id;
}

} // namespace tavrel::platform

namespace tavrel::platform {

std::optional<FileTime> folderChangeTime(const QByteArray& folder)
{
    struct statx st {};
    // The mask tells whether the file system really supplied the time; without that bit the field
    // means nothing.
    if (::statx(AT_FDCWD, folder.constData(), 0, STATX_CTIME, &st) != 0 ||
        !(st.stx_mask & STATX_CTIME))
        return std::nullopt;
    return FileTime{static_cast<qint64>(st.stx_ctime.tv_sec),
                    static_cast<qint64>(st.stx_ctime.tv_nsec)};
}

} // namespace tavrel::platform
