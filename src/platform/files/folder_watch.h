// Tells whether a folder's entries may have changed since a point in time: a
// file-system watch (inotify) on the folder, read without the event loop, plus the
// folder's identity, modification and change times checked on every question, for
// changes the watch cannot see (another machine writing to a network folder).
#pragma once

#include "platform/files/descriptor.h"

#include <QByteArray>
#include <ctime>

namespace tavrel::platform {

class FolderWatch {
public:
    // Starts watching now: start it before reading the folder, so that a change made
    // while the folder is read counts too.
    explicit FolderWatch(const QByteArray& folder);
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False once anything may have changed the folder's entries since the watch
    // started; it stays false.
    bool unchanged();

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    bool takeStamp(Stamp& stamp) const;
    bool drainEvents();

    QByteArray m_folder;
    Descriptor m_events; // the inotify instance; none when the watch could not be set
    Stamp m_stamp;
    bool m_unchanged = false;
};

} // namespace tavrel::platform
