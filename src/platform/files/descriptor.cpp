#include "platform/files/descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace tavrel::platform {

void Descriptor::reset(int fd) noexcept
{
    // Linux frees the descriptor even when close fails (EINTR included): never retried,
    // as a retry could close a descriptor another thread has just been given. errno is
    // left as it was, so that the reason of a failed open survives the owner's end.
    if (m_fd >= 0) {
        const int error = errno;
        ::close(m_fd);
        errno = error;
    }
    m_fd = fd < 0 ? -1 : fd;
}

} // namespace tavrel::platform
