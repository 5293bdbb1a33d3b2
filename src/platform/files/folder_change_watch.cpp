/*
 * Turns the kernel's inotify events for one folder into Qt signals. One inotify descriptor serves
 * every folder watched in turn, and a socket notifier has the event loop call readEvents when it
 * holds data. m_watch, -1 while nothing is watched, ties the events read to the current folder.
 */
#include "platform/files/folder_change_watch.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// Events that change which entries the folder holds, and those that end the folder.
constexpr uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// The kernel sends IN_UNMOUNT and IN_IGNORED unasked, so the mask in watch() does without them.
constexpr uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

} // namespace

FolderChangeWatch::FolderChangeWatch(QObject* parent) : QObject(parent)
{
    m_events.reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (m_events.isOpen()) {
        m_notifier = new QSocketNotifier(m_events.get(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FolderChangeWatch::readEvents);
    }
}

FolderChangeWatch::~FolderChangeWatch()
{
    // Deleted here because members are destroyed after this body and QObject deletes its children
    // later still: the notifier must not outlive its descriptor.
    delete m_notifier;
}

bool FolderChangeWatch::watch(const QByteArray& folder)
{
    stop();
    if (!m_events.isOpen()) {
        errno = EBADF;
        return false;
    }
    m_watch = inotify_add_watch(m_events.get(), folder.constData(),
                                kEntryEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    return m_watch >= 0;
}

void FolderChangeWatch::stop()
{
    if (m_watch >= 0)
        inotify_rm_watch(m_events.get(), m_watch);
    m_watch = -1;
    // The events of the folder watched before are read and dropped: they are not this
    // folder's.
    alignas(inotify_event) char buffer[4096];
    while (m_events.isOpen() && ::read(m_events.get(), buffer, sizeof buffer) > 0) {
    }
}

void FolderChangeWatch::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    bool gone = false;
    for (;;) {
        const ssize_t n = ::read(m_events.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow event belongs to no watch (its wd is -1), so it is tested before the
            // comparison that skips other watches.
            if (event->mask & IN_Q_OVERFLOW)
                changed = true;
            if (event->wd != m_watch)
                continue;
            if (event->mask & kEntryEvents)
                changed = true;
            if (event->mask & kFolderEvents)
                gone = true;
        }
    }
    if (gone) {
        // A moved folder keeps its kernel watch, so it is removed here. m_watch is cleared before
        // the signal, and nothing touches it afterwards, so a slot may call watch() again.
        if (m_watch >= 0)
            inotify_rm_watch(m_events.get(), m_watch);
        m_watch = -1;
        Q_EMIT folderGone();
        return;
    }
    if (changed)
        Q_EMIT entriesChanged();
}

} // namespace tavrel::platform
