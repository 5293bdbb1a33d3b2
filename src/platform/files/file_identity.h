// Which file a name leads to, and the times it had: the identity the file operations
// report and the undo compares, with the helpers that read it from a file's status.
#pragma once

#include <QtGlobal>
#include <compare>
#include <optional>
#include <sys/stat.h>
#include <time.h>

namespace tavrel::platform {

// A time stamp of a file as the system keeps it: seconds since the epoch and the
// nanoseconds within that second, apart, so that every date a file system can hold
// fits (nanoseconds since the epoch alone overflow 64 bits before 1677 and after 2262).
struct FileTime {
    qint64 seconds = 0;
    qint64 nanoseconds = 0; // 0..999,999,999

    friend bool operator==(const FileTime&, const FileTime&) = default;
    friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

// Which file a name leads to, and what it held when it was looked at: enough to tell
// whether it is still the very same file, unchanged. The change time moves with every
// write and every change of the file's status, also when the size is kept and the
// modification time put back; nothing when it is not known.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    FileTime modified;
    std::optional<FileTime> changed;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Whether the file now under a name is the file recorded: the same file with the same
// size and modification time, and the same change time where one was recorded.
inline bool sameFileUnchanged(const FileIdentity& recorded, const FileIdentity& now)
{
    return recorded.device == now.device && recorded.inode == now.inode &&
           recorded.size == now.size && recorded.modified == now.modified &&
           (!recorded.changed || recorded.changed == now.changed);
}

inline FileTime fileTime(const timespec& time)
{
    return {static_cast<qint64>(time.tv_sec), static_cast<qint64>(time.tv_nsec)};
}

inline FileIdentity identityOf(const struct stat& st)
{
    return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_size), fileTime(st.st_mtim), fileTime(st.st_ctim)};
}

} // namespace tavrel::platform
