// An advisory lock (flock) on a file, held while the object lives: the way two
// instances of the program tell each other that one of them is writing a file.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

class FileLock {
public:
    enum class Wait { Yes, No };

    FileLock() = default;
    // Takes the exclusive lock on the file, creating the file first when asked to. With
    // Wait::No a lock held elsewhere is not waited for: error() is EWOULDBLOCK then.
    FileLock(const QByteArray& path, Wait wait, bool create = false);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }
    // 0, or the errno of opening or locking.
    int error() const { return m_error; }
    // True when another holds the lock.
    bool heldElsewhere() const;

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace tavrel::platform
