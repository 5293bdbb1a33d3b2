// Puts a file's data on the disk on a thread of its own, so that whoever writes the file
// can go on while the flush runs, and wait for it only where it must be done.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavrel::platform {

class BackgroundSync {
public:
    // The descriptor stays the caller's, open for as long as this lives.
    explicit BackgroundSync(int fd);
    // Waits for a flush under way.
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Asks for everything written to the file so far to be put on the disk, and returns
    // at once.
    void request();
    // Waits until everything written before the last request is on the disk; false when
    // a flush failed, with error() saying why. Every later wait fails too.
    bool wait();
    int error() const;

private:
    void run();

    const int m_fd;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_requested = 0; // requests made
    quint64 m_done = 0;      // the requests a finished flush covered
    int m_error = 0;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts once the rest is set
};

} // namespace tavrel::platform
