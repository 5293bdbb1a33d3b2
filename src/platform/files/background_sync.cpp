#include "platform/files/background_sync.h"

#include <cerrno>
#include <unistd.h>

namespace tavrel::platform {

BackgroundSync::BackgroundSync(int fd) : m_fd(fd), m_thread([this] { run(); }) {}

BackgroundSync::~BackgroundSync()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundSync::request()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_requested;
    }
    m_changed.notify_all();
}

bool BackgroundSync::wait()
{
    std::unique_lock lock(m_mutex);
    const quint64 wanted = m_requested;
    m_changed.wait(lock, [&] { return m_done >= wanted || m_error != 0; });
    return m_error == 0;
}

int BackgroundSync::error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void BackgroundSync::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [&] { return m_stopping || m_requested > m_done; });
        if (m_requested == m_done || m_error != 0)
            return; // stopping, nothing left that could still be put on the disk
        // One flush covers every request made before it starts: what they wrote is in
        // the file already.
        const quint64 covered = m_requested;
        lock.unlock();
        int error = ::fdatasync(m_fd) == 0 ? 0 : errno;
        // A file that cannot be put on the disk by itself (EINVAL) is as far as it goes.
        if (error == EINVAL)
            error = 0;
        lock.lock();
        m_done = covered;
        m_error = error;
        m_changed.notify_all();
    }
}

} // namespace tavrel::platform
