#include "platform/files/own_temporary.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

constexpr QByteArrayView kPrefix = ".tavrel-copy-";

// The whole number a run of digits spells, or -1 when the text is not one (empty, a
// leading zero, other characters, or too large).
long long digitsValue(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text.front() == '0'))
        return -1;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The process that made the temporary, or -1 when the name is not one.
long long ownerOf(QByteArrayView name)
{
    if (!name.startsWith(kPrefix))
        return -1;
    const QByteArrayView rest = name.sliced(kPrefix.size());
    const qsizetype dash = rest.indexOf('-');
    if (dash < 0 || digitsValue(rest.sliced(dash + 1)) < 0)
        return -1;
    const long long process = digitsValue(rest.first(dash));
    return process > 0 ? process : -1;
}

} // namespace

QByteArray ownTemporaryName(pid_t process, unsigned counter)
{
    return kPrefix.toByteArray() + QByteArray::number(process) + '-' + QByteArray::number(counter);
}

bool isOwnTemporaryName(QByteArrayView name)
{
    return ownerOf(name) > 0;
}

void removeStaleTemporaries(int folderFd)
{
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        const long long process = ownerOf(name);
        if (process <= 0 || process > INT_MAX)
            continue;
        // A process that still runs (or that we may not signal) may still be copying.
        if (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace tavrel::platform
