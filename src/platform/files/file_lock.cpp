/*
 * Holds an flock lock through an open descriptor: the constructor opens and locks, and closing the
 * descriptor lets the lock go, so m_fd is 0 or more exactly while the lock is held.
 */
#include "platform/files/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tavrel::platform {

FileLock::FileLock(const QByteArray& path, Wait wait, bool create)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    const int how = LOCK_EX | (wait == Wait::No ? LOCK_NB : 0);
    while (::flock(fd, how) != 0) {
        if (errno == EINTR)
            continue;
        // Kept before the close, which may itself change errno.
        m_error = errno;
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // The source is left at -1, so its destructor closes nothing and the lock has one owner.
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
    }
    return *this;
}

bool FileLock::heldElsewhere() const
{
    return m_fd < 0 && m_error == EWOULDBLOCK;
}

} // namespace tavrel::platform
