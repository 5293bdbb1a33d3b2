// A file's identity and times as the file operations report them, read from a status.
#pragma once

#include "platform/files/file_operations.h"

#include <sys/stat.h>
#include <time.h>

namespace tavrel::platform {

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
