// Tells, through the event loop, when the entries of one folder change: an inotify watch
// set on the folder by its exact bytes (a name that is not UTF-8 is watched as well). One
// signal for each read of the kernel's events, however many there were; the folder
// itself removed or moved away is told apart, and the watch then ends.
#pragma once

#include "platform/files/descriptor.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace tavrel::platform {

class FolderChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderChangeWatch(QObject* parent = nullptr);
    ~FolderChangeWatch() override;

    // Watches this folder from now on, and no other; false when the watch could not be
    // set (errno says why), and nothing is watched then.
    bool watch(const QByteArray& folder);
    void stop();
    bool isWatching() const { return m_watch >= 0; }

Q_SIGNALS:
    // Entries were created, removed or renamed in the folder (or the kernel's queue
    // overflowed, so that any change may have been missed).
    void entriesChanged();
    // The folder was removed, moved, or its file system unmounted: it is no longer watched.
    void folderGone();

private:
    void readEvents();

    Descriptor m_events; // the inotify instance
    int m_watch = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tavrel::platform
