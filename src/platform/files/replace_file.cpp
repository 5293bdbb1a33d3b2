/*
 * Fills a temporary file, syncs and closes it, and only then renames it over the target, so that
 * the name never points at half-written content. Failures travel as errno values, and the first
 * one met is the one returned.
 */
#include "platform/files/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

int writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        // write may take fewer bytes than asked; the next round goes on from there.
        done += put;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace

int replaceFileAtomically(const QByteArray& path, const QByteArray& bytes)
{
    // For "/a/b.conf", process 12 writes "/a/.new-12-b.conf": being in the same folder lets rename
    // replace the target in one step.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(slash + 1);
    const QByteArray temporary =
        folder + ".new-" + QByteArray::number(::getpid()) + '-' + path.mid(slash + 1);
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return error;
    }
    // The rename itself on the disk too.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

} // namespace tavrel::platform
