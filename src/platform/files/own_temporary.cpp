#include "platform/files/own_temporary.h"

#include "platform/files/folder_reader.h"

#include <cerrno>
#include <climits>
#include <csignal>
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
    // A reader of its own, so that the caller's descriptor keeps its place.
    FolderReader folder(folderFd, ".");
    FolderEntry entry;
    while (folder.next(entry)) {
        const long long process = ownerOf(entry.name);
        if (process <= 0 || process > INT_MAX)
            continue;
        // A process that still runs (or that we may not signal) may still be copying.
        if (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
            continue;
        if (entry.type == EntryType::File)
            ::unlinkat(folderFd, entry.name, 0);
    }
}

} // namespace tavrel::platform
