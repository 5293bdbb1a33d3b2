#include "platform/files/mount_watch.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace tavrel::platform {

MountWatch::MountWatch(QObject* parent) : QObject(parent)
{
    // The kernel marks an open mount table with POLLPRI (an exceptional condition) each
    // time a mount comes or goes; polling it clears the mark again. Nothing is read.
    m_fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MountWatch::changed);
}

MountWatch::~MountWatch()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace tavrel::platform
