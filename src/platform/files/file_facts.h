// What the orders of the found-files list need to know of a file beyond its name: its
// size, its modification time and its identity, read with one status call in its folder.
#pragma once

#include "platform/files/descriptor.h"
#include "platform/files/file_operations.h"

#include <QByteArray>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace tavrel::platform {

// A date as a clock on the wall shows it, without a time zone: what photo metadata
// holds. Compared field by field, year first.
struct WallClock {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;

    friend auto operator<=>(const WallClock&, const WallClock&) = default;
};

// The wall-clock time, in the local time zone, of a moment given as POSIX time.
WallClock localWallClock(qint64 seconds, qint64 nanoseconds);

struct FileFacts {
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool regular = false; // a regular file (through a link, when the name is one)
};

// The identity of one content of the file (FileIdentity): a change to the file, or its
// replacement by another, changes it.
inline FileIdentity identityOf(const FileFacts& facts)
{
    return {facts.device,
            facts.inode,
            facts.size,
            {facts.modifiedSeconds, facts.modifiedNanoseconds},
            std::nullopt};
}

// The folder opened for reading its files by name; owns nothing when it cannot be opened.
Descriptor openFolderForReading(const QByteArray& folder);

// The facts of a file of the folder; a link counts as what it leads to, a dangling one as
// itself. Nothing when the name is gone.
std::optional<FileFacts> readFileFacts(int folderFd, const char* name);

} // namespace tavrel::platform
