#include "platform/files/folder_watch.h"

#include <algorithm>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// Events that change which entries a folder holds, or the folder itself.
constexpr uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems keep times at a coarse grain (a clock tick, two seconds on FAT): a
// change in the same grain as an earlier one leaves the times as they were. Without a
// watch, times this close to the start cannot tell such a change apart.
constexpr time_t kTimeGrainSeconds = 2;

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool FolderWatch::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && sameTime(modified, other.modified) &&
           sameTime(changed, other.changed);
}

FolderWatch::FolderWatch(const QByteArray& folder) : m_folder(folder)
{
    m_events.reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (m_events.isOpen() &&
        inotify_add_watch(m_events.get(), folder.constData(), kEntryEvents) < 0)
        m_events.reset();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    m_unchanged = takeStamp(m_stamp);
    if (!m_events.isOpen() && m_unchanged) {
        const time_t latest = std::max(m_stamp.modified.tv_sec, m_stamp.changed.tv_sec);
        m_unchanged = latest + kTimeGrainSeconds < now.tv_sec;
    }
}

bool FolderWatch::takeStamp(Stamp& stamp) const
{
    struct stat st {};
    if (::stat(m_folder.constData(), &st) != 0)
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

// True when the watch reported nothing; any event (an overflow of the queue included)
// counts as a change.
bool FolderWatch::drainEvents()
{
    alignas(inotify_event) char buffer[4096];
    bool quiet = true;
    for (;;) {
        const ssize_t n = ::read(m_events.get(), buffer, sizeof buffer);
        if (n > 0) {
            quiet = false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return quiet && n < 0 && errno == EAGAIN;
    }
}

bool FolderWatch::unchanged()
{
    if (!m_unchanged)
        return false;
    Stamp now;
    m_unchanged = (!m_events.isOpen() || drainEvents()) && takeStamp(now) && now == m_stamp;
    return m_unchanged;
}

} // namespace tavrel::platform
