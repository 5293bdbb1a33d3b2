#include "platform/files/linux_file_operations.h"

#include "platform/files/copy_file_data.h"
#include "platform/files/extended_attributes.h"
#include "platform/files/file_identity.h"
#include "platform/files/own_temporary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// A file system that does not know the no-replace flag answers one of these.
bool flagRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

int readBits(const QByteArray& name, mode_t mode)
{
    int bits = 0;
    if (!S_ISLNK(mode) && (mode & S_IWUSR) == 0)
        bits |= kAttributeReadOnly;
    if (isHiddenName(name))
        bits |= kAttributeHidden;
    return bits;
}

// Where the file system has no hard links (FAT answers EPERM, FUSE file systems
// without a link operation ENOSYS).
bool linksRefused(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// Puts the file's data on disk. A file system that has nothing to flush or cannot flush
// (EINVAL, ENOSYS, EOPNOTSUPP) does not stop the copy: waiting cannot make it safer.
bool flushData(int fd)
{
    while (::fdatasync(fd) != 0) {
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            return true;
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Sets the file's access and modification times. Both are given, the access time not
// left out with UTIME_OMIT: exFAT through FUSE then sets the modification time to the
// present instead.
bool setTimes(int fd, const timespec& accessed, const FileTime& modified)
{
    const timespec times[2] = {
        accessed, {static_cast<time_t>(modified.seconds), static_cast<long>(modified.nanoseconds)}};
    return ::futimens(fd, times) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Tells the watcher which file is about to appear under the new name, as its status
// `st` gives it; false when the watcher refuses it the name.
bool announce(CopyWatcher* watcher, const struct stat& st)
{
    return !watcher || watcher->publishing(identityOf(st));
}

// Tells the watcher what the copy is like under its new name, now that its descriptor
// is closed: some file systems (ntfs-3g) set the change time once more on the close.
void announcePublished(CopyWatcher* watcher, int folderFd, const QByteArray& name,
                       const struct stat& copy)
{
    struct stat named {};
    const bool same = ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      sameFile(named, copy);
    watcher->published(identityOf(same ? named : copy));
}

} // namespace

int LinuxFileOperations::folderFd(const QByteArray& folder)
{
    if (m_folderTried && folder == m_folder)
        return m_openFolder.get();
    m_openFolder.reset(); // before the next one is opened: no second descriptor held
    m_folder = folder;
    m_folderTried = true;
    m_nameLimit = -1;
    m_defaultAcl = -1;
    m_staleSwept = false;
    m_openFolder.reset(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    m_folderError = m_openFolder.isOpen() ? 0 : errno;
    return m_openFolder.get();
}

std::optional<struct stat> LinuxFileOperations::statInFolder(const FilePath& file, int flags)
{
    const int dir = folderFd(file.folder);
    if (dir < 0 || !isPlainFileName(file.name))
        return std::nullopt;
    struct stat st {};
    if (::fstatat(dir, file.name.constData(), &st, flags) != 0)
        return std::nullopt;
    return st;
}

std::optional<int> LinuxFileOperations::attributes(const FilePath& file)
{
    const std::optional<struct stat> st = statInFolder(file, AT_SYMLINK_NOFOLLOW);
    if (!st)
        return std::nullopt;
    return readBits(file.name, st->st_mode);
}

NormalFileLookup LinuxFileOperations::findNormalFile(const FilePath& path)
{
    // Names that no entry can have, and hidden names, are never found.
    if (!isPlainFileName(path.name) || isHiddenName(path.name))
        return {};
    const int dir = folderFd(path.folder);
    if (dir < 0) {
        if (m_folderError == ENOENT || m_folderError == ENOTDIR)
            return {};
        failed(m_folderError);
        return {LookupAnswer::Failed, {}};
    }
    struct stat st {};
    if (::fstatat(dir, path.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT || errno == ENAMETOOLONG)
            return {};
        failed(errno);
        return {LookupAnswer::Failed, {}};
    }
    if (!S_ISREG(st.st_mode))
        return {};
    return {LookupAnswer::NormalFile, path.name};
}

bool LinuxFileOperations::renameFile(const FilePath& source, const QByteArray& newName)
{
    if (folderFd(source.folder) < 0)
        return failed(m_folderError);
    if (!isPlainFileName(source.name) || !isPlainFileName(newName))
        return failed(EINVAL);
    if (const int error = renameNoReplace(source.name, newName); error != 0)
        return failed(error);
    return true;
}

int LinuxFileOperations::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    const int dir = m_openFolder.get();
    if (m_features.noReplaceRename) {
        if (::renameat2(dir, from.constData(), dir, to.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (!flagRefused(errno))
            return errno;
        m_features.noReplaceRename = false;
    }
    if (m_features.hardLinks) {
        const int error = renameByLink(from, to);
        if (!linksRefused(error))
            return error;
        m_features.hardLinks = false;
    }
    return renameOverPlaceholder(from, to);
}

int LinuxFileOperations::renameByLink(const QByteArray& from, const QByteArray& to)
{
    // A hard link never replaces either.
    const int dir = m_openFolder.get();
    if (!m_staleSwept) {
        // What a rename killed before it took the old name away left (a hidden second
        // link), as the copies' temporaries.
        m_staleSwept = true;
        removeStaleTemporaries(dir);
    }
    if (::linkat(dir, from.constData(), dir, to.constData(), 0) != 0)
        return errno;
    if (m_afterLink)
        m_afterLink();
    // Another program may have saved a new file at the old name since the link (an
    // editor writes a new file and renames it over the old one): then the new link is
    // taken back, and the file, and the other program's save, stay as they are.
    struct stat linked {};
    struct stat old {};
    if (::fstatat(dir, to.constData(), &linked, AT_SYMLINK_NOFOLLOW) != 0)
        return EBUSY;
    if (::fstatat(dir, from.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(linked, old)) {
        removeIfStill(to, linked, true);
        return EBUSY;
    }
    if (m_afterCheck)
        m_afterCheck();
    // A save can still come between that look and the removal, and unlinkat removes
    // whatever the name holds then. So the old name is not removed but moved, by a
    // rename, which takes what it names at that instant, to a hidden name of our own;
    // only the very file linked is removed from there, and anything else goes back.
    const QByteArray aside = ownTemporaryName(::getpid(), ++m_temporaryCounter);
    if (::renameat(dir, from.constData(), dir, aside.constData()) != 0) {
        const int error = errno;
        removeIfStill(to, linked, true);
        return error;
    }
    struct stat moved {};
    if (::fstatat(dir, aside.constData(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(moved, linked)) {
        ::unlinkat(dir, aside.constData(), 0);
        return 0;
    }
    // The other program's save: back under the old name, never over a newer one (that
    // one would keep the name, and this one the hidden name).
    if (::linkat(dir, aside.constData(), dir, from.constData(), 0) == 0)
        ::unlinkat(dir, aside.constData(), 0);
    removeIfStill(to, linked, true);
    return EBUSY;
}

void LinuxFileOperations::removeIfStill(const QByteArray& name, const struct stat& ours, bool links)
{
    // Moved aside first, as above, so that nothing saved under the name meanwhile is
    // removed in its place.
    const int dir = m_openFolder.get();
    const QByteArray aside = ownTemporaryName(::getpid(), ++m_temporaryCounter);
    if (::renameat(dir, name.constData(), dir, aside.constData()) != 0)
        return;
    struct stat moved {};
    const bool same = ::fstatat(dir, aside.constData(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
                      sameFile(moved, ours) && (links || moved.st_size == 0);
    if (same) {
        ::unlinkat(dir, aside.constData(), 0);
        return;
    }
    if (links) {
        if (::linkat(dir, aside.constData(), dir, name.constData(), 0) == 0)
            ::unlinkat(dir, aside.constData(), 0);
    } else {
        renameOverPlaceholder(aside, name);
    }
}

std::optional<qint64> LinuxFileOperations::fileSize(const FilePath& file)
{
    // The size of what the name leads to: a listed link is copied as its file.
    const std::optional<struct stat> st = statInFolder(file, 0);
    if (!st)
        return std::nullopt;
    return static_cast<qint64>(st->st_size);
}

std::optional<FileIdentity> LinuxFileOperations::identity(const FilePath& file)
{
    const std::optional<struct stat> st = statInFolder(file, AT_SYMLINK_NOFOLLOW);
    if (!st)
        return std::nullopt;
    return identityOf(*st);
}

std::optional<FileTime> LinuxFileOperations::birthTime(const FilePath& file)
{
    const int dir = folderFd(file.folder);
    if (dir < 0 || !isPlainFileName(file.name))
        return std::nullopt;
    struct statx st {};
    if (::statx(dir, file.name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &st) != 0 ||
        !(st.stx_mask & STATX_BTIME))
        return std::nullopt;
    return FileTime{static_cast<qint64>(st.stx_btime.tv_sec),
                    static_cast<qint64>(st.stx_btime.tv_nsec)};
}

void LinuxFileOperations::removeStaleCopies(const QByteArray& folder)
{
    const int dir = folderFd(folder);
    if (dir >= 0 && !m_staleSwept) {
        m_staleSwept = true;
        removeStaleTemporaries(dir);
    }
}

bool LinuxFileOperations::removeFile(const FilePath& file)
{
    const int dir = folderFd(file.folder);
    if (dir < 0)
        return failed(m_folderError);
    if (!isPlainFileName(file.name))
        return failed(EINVAL);
    if (::unlinkat(dir, file.name.constData(), 0) != 0)
        return failed(errno);
    return true;
}

int LinuxFileOperations::renameOverPlaceholder(const QByteArray& from, const QByteArray& to)
{
    // Without hard links a plain rename() is the only way, and it replaces whatever
    // holds the new name. Take the name first with an empty file of our own, created
    // exclusively (EEXIST when the name is held), so that the rename can then replace
    // only that placeholder. A save at the old name meanwhile is not lost: the rename
    // takes whatever the old name holds at its instant. But a file another program puts
    // under the new name between the last check below and the rename (an editor's save
    // at a name an undo gives back) is replaced: no call closes that window without hard
    // links. It lasts from the check's fstatat to the kernel's look-up in renameat: less
    // than the two calls take, about 0.15 ms together on exFAT through FUSE.
    const int dir = m_openFolder.get();
    struct stat placeholder {};
    bool known = false;
    {
        const Descriptor held(::openat(dir, to.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!held.isOpen())
            return errno;
        known = ::fstat(held.get(), &placeholder) == 0;
    }
    if (m_afterPlaceholder)
        m_afterPlaceholder();
    const auto stillOurs = [&] {
        struct stat now {};
        return known && ::fstatat(dir, to.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
               sameFile(now, placeholder) && now.st_size == 0;
    };
    int error = 0;
    if (!stillOurs())
        error = EBUSY;
    else if (::renameat(dir, from.constData(), dir, to.constData()) != 0)
        error = errno;
    if (error != 0 && known)
        removeIfStill(to, placeholder, false);
    return error;
}

CopyResult LinuxFileOperations::copyFile(const FilePath& source, const QByteArray& newName)
{
    // A name already held needs no data copied to find that out. Publishing still
    // refuses to replace, should the name be taken meanwhile.
    const int dir = folderFd(source.folder);
    struct stat existing {};
    if (dir >= 0 && m_features.lookBeforeCopying && isPlainFileName(newName) &&
        ::fstatat(dir, newName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return copyFailed(EEXIST);
    std::optional<StagedCopy> staged = stageCopy(source, newName);
    if (!staged)
        return CopyResult::Failed;
    // A copy made alone is flushed alone.
    if (!flushData(staged->file.get())) {
        const int error = errno;
        discardStaged(*staged);
        return copyFailed(error);
    }
    const CopyResult result = publishStaged(*staged, newName);
    if (result == CopyResult::DestinationTaken)
        discardStaged(*staged);
    return result;
}

std::optional<StagedCopy> LinuxFileOperations::stageCopy(const FilePath& source,
                                                         const QByteArray& newName)
{
    const auto refuse = [this](int error) -> std::optional<StagedCopy> {
        m_lastError = error;
        return std::nullopt;
    };
    const int dir = folderFd(source.folder);
    if (dir < 0)
        return refuse(m_folderError);
    if (!isPlainFileName(source.name) || !isPlainFileName(newName))
        return refuse(EINVAL);
    const Descriptor from(
        ::openat(dir, source.name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!from.isOpen())
        return refuse(errno);
    struct stat st {};
    if (::fstat(from.get(), &st) != 0)
        return refuse(errno);
    if (!S_ISREG(st.st_mode))
        return refuse(EINVAL);
    // A name too long for the file system fails at publishing: find that out before
    // copying a byte.
    const long limit = nameLimit();
    if (limit > 0 && newName.size() > limit)
        return refuse(ENAMETOOLONG);
    if (!m_staleSwept) {
        m_staleSwept = true;
        removeStaleTemporaries(dir);
    }

    StagedCopy staged{source, {}, {}, fileTime(st.st_mtim)};
    if (m_features.unnamedTemporary) {
        // Readable too, so that it can still be moved into a named temporary.
        staged.file.reset(::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        // EISDIR from kernels without O_TMPFILE, EOPNOTSUPP from file systems without it.
        if (!staged.file.isOpen() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return refuse(errno);
        if (!staged.file.isOpen())
            m_features.unnamedTemporary = false;
    }
    if (!staged.file.isOpen()) {
        const int error = createNamedTemporary(staged);
        if (error != 0)
            return refuse(error);
    }
    // Whatever goes wrong, an unnamed file and its data vanish when it is closed, and a
    // named one is removed.
    if (!copyFileData(from.get(), staged.file.get(), st, m_copyWatcher) ||
        !takeOverMetadata(from.get(), staged.file.get(), st)) {
        const int error = errno ? errno : EIO;
        discardStaged(staged);
        return refuse(error);
    }
    return staged;
}

int LinuxFileOperations::createNamedTemporary(StagedCopy& staged)
{
    // A hidden name of our own, created exclusively so that nothing else is touched.
    for (int tries = 0; tries < 100; ++tries) {
        staged.temporaryName = ownTemporaryName(::getpid(), ++m_temporaryCounter);
        staged.file.reset(::openat(m_openFolder.get(), staged.temporaryName.constData(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (staged.file.isOpen())
            return 0;
        if (errno != EEXIST)
            break;
    }
    staged.temporaryName.clear();
    // Every name tried was taken by another temporary: not the new name's fault.
    return errno == EEXIST ? EAGAIN : errno;
}

bool LinuxFileOperations::flushStaged(const QByteArray& folder)
{
    const int dir = folderFd(folder);
    if (dir < 0)
        return failed(m_folderError);
    // One flush of the whole file system puts the data of every staged copy on the disk.
    if (::syncfs(dir) != 0)
        return failed(errno);
    return true;
}

CopyResult LinuxFileOperations::publishStaged(StagedCopy& staged, const QByteArray& newName)
{
    if (!staged.file.isOpen() || folderFd(staged.source.folder) < 0)
        return copyFailed(!staged.file.isOpen() ? EBADF : m_folderError);
    const long limit = nameLimit();
    int error = !isPlainFileName(newName)             ? EINVAL
                : limit > 0 && newName.size() > limit ? ENAMETOOLONG
                                                      : 0;
    // Laid on again only where the data's flush changed it (exFAT through FUSE): a time
    // set for nothing would make the copy's inode dirty once more. The status read to
    // tell is the copy's as it gets its name, unless the time had to be laid on.
    const int fd = staged.file.get();
    struct stat before {};
    bool stated = error == 0 && ::fstat(fd, &before) == 0;
    if (error == 0 && staged.sourceModified &&
        (!stated || fileTime(before.st_mtim) != *staged.sourceModified)) {
        if (!stated || !setTimes(fd, before.st_atim, *staged.sourceModified))
            error = errno;
        else
            stated = ::fstat(fd, &before) == 0;
    }
    if (error == 0) {
        if (stated && !announce(m_copyWatcher, before)) {
            error = ECANCELED;
        } else if (staged.temporaryName.isEmpty()) {
            error = publishUnnamedFile(staged.file.get(), newName);
            // Neither form of link takes an unnamed file here: go on through a named one.
            if (error == ENOENT && !m_features.unnamedTemporary)
                error = moveToNamedTemporary(staged);
        }
        if (error == 0 && !staged.temporaryName.isEmpty())
            error = renameNoReplace(staged.temporaryName, newName);
    }
    if (error == 0) {
        struct stat copy {};
        const bool known = m_copyWatcher && ::fstat(staged.file.get(), &copy) == 0;
        staged.file.reset();
        staged.temporaryName.clear();
        if (known)
            announcePublished(m_copyWatcher, m_openFolder.get(), newName, copy);
        return CopyResult::Copied;
    }
    if (error == EEXIST)
        return copyFailed(EEXIST);
    discardStaged(staged);
    return copyFailed(error);
}

std::optional<FileIdentity> LinuxFileOperations::stagedIdentity(const StagedCopy& staged)
{
    struct stat st {};
    if (!staged.file.isOpen() || ::fstat(staged.file.get(), &st) != 0)
        return std::nullopt;
    FileIdentity identity = identityOf(st);
    // Publishing lays the source's time on where the data's flush changed it.
    if (staged.sourceModified)
        identity.modified = *staged.sourceModified;
    return identity;
}

int LinuxFileOperations::moveToNamedTemporary(StagedCopy& staged)
{
    StagedCopy named{staged.source, {}, {}, staged.sourceModified};
    if (const int error = createNamedTemporary(named); error != 0)
        return error;
    struct stat st {};
    const int from = staged.file.get();
    const int to = named.file.get();
    if (::fstat(from, &st) != 0 || !copyFileData(from, to, st) || !takeOverMetadata(from, to, st) ||
        !flushData(to)) {
        const int error = errno ? errno : EIO;
        discardStaged(named);
        return error;
    }
    discardStaged(staged);
    staged = std::move(named);
    return 0;
}

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= 4096)
        return;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

int LinuxFileOperations::stagingCapacity() const
{
    // Each staged copy holds a descriptor open: leave room below the process's limit for
    // everything else the program opens.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<int>(
        std::clamp<rlim_t>(limit.rlim_cur > 128 ? limit.rlim_cur - 128 : 1, 1, 1024));
}

void LinuxFileOperations::discardStaged(StagedCopy& staged)
{
    staged.file.reset();
    if (!staged.temporaryName.isEmpty() && folderFd(staged.source.folder) >= 0)
        ::unlinkat(m_openFolder.get(), staged.temporaryName.constData(), 0);
    staged.temporaryName.clear();
}

int LinuxFileOperations::publishUnnamedFile(int fd, const QByteArray& name)
{
    // linkat fails with EEXIST when the name exists, so the copy appears complete or not
    // at all. The empty-path form needs a capability that most users lack (ENOENT then);
    // the /proc form works for everyone who can read their own descriptors.
    if (m_features.emptyPathLink) {
        if (::linkat(fd, "", m_openFolder.get(), name.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        m_features.emptyPathLink = false;
    }
    char procPath[40];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, procPath, m_openFolder.get(), name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    // Neither form can link an unnamed file here: copy through a named one instead.
    if (error == ENOENT)
        m_features.unnamedTemporary = false;
    return error;
}

// Copies keep the source's permission bits (not set-user-ID and the like), its extended
// attributes with the ACL, and its modification time (set here, and again when the copy
// is published, once its data is on the disk); the access time is the time of copying:
// now, read from the clock rather than from the copy made a moment ago.
bool LinuxFileOperations::takeOverMetadata(int sourceFd, int copyFd, const struct stat& source)
{
    // A folder with a default ACL hands it to every new file; the copy keeps the
    // source's own ACL, or none.
    if (folderHasDefaultAcl())
        ::fremovexattr(copyFd, kAccessAclName);
    const mode_t mode = source.st_mode & 0777;
    if (::fchmod(copyFd, mode) != 0 ||
        !copyExtendedAttributes(sourceFd, copyFd, mode, m_features.accessControlLists))
        return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return setTimes(copyFd, now, fileTime(source.st_mtim));
}

long LinuxFileOperations::nameLimit()
{
    if (m_nameLimit < 0) {
        const long limit = ::fpathconf(m_openFolder.get(), _PC_NAME_MAX);
        m_nameLimit = limit > 0 ? limit : 0;
    }
    return m_nameLimit;
}

bool LinuxFileOperations::folderHasDefaultAcl()
{
    if (m_defaultAcl < 0)
        m_defaultAcl = ::fgetxattr(m_openFolder.get(), "system.posix_acl_default", nullptr, 0) > 0;
    return m_defaultAcl == 1;
}

} // namespace tavrel::platform
