/*
 * Turns system time and status calls into plain values; files are looked up by name against an
 * open folder's descriptor, without resolving its path again.
 */
#include "platform/files/file_facts.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::platform {

WallClock localWallClock(qint64 seconds, qint64 nanoseconds)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm fields {};
    if (localtime_r(&t, &fields) == nullptr)
        return {};
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {fields.tm_year + 1900,
            fields.tm_mon + 1,
            fields.tm_mday,
            fields.tm_hour,
            fields.tm_min,
            fields.tm_sec,
            static_cast<int>(nanoseconds)};
}

Descriptor openFolderForReading(const QByteArray& folder)
{
    return Descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<FileFacts> readFileFacts(int folderFd, const char* name)
{
    struct stat st {};
    // Following the name fails for a dangling link; the second call then describes the link
    // itself, so regular comes out false.
    if (::fstatat(folderFd, name, &st, 0) != 0 &&
        ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    FileFacts facts;
    facts.size = static_cast<qint64>(st.st_size);
    facts.modifiedSeconds = static_cast<qint64>(st.st_mtim.tv_sec);
    facts.modifiedNanoseconds = static_cast<qint64>(st.st_mtim.tv_nsec);
    facts.device = static_cast<quint64>(st.st_dev);
    facts.inode = static_cast<quint64>(st.st_ino);
    facts.regular = S_ISREG(st.st_mode);
    return facts;
}

} // namespace tavrel::platform
