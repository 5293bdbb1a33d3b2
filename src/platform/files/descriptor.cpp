#include "platform/files/descriptor.h"

#include <unistd.h>

namespace tavrel::platform {

void Descriptor::reset(int fd) noexcept
{
    // Linux frees the descriptor even when close fails (EINTR included): never retried,
    // as a retry could close a descriptor another thread has just been given.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd < 0 ? -1 : fd;
}

} // namespace tavrel::platform
