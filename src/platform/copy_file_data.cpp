#include "copy_file_data.h"

#include "file_operations.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace tavrel::platform {
namespace {

// Small enough that a watched copy of a large file reports and can stop every few
// milliseconds; large enough that a call costs nothing next to its data.
constexpr size_t kRangeChunk = size_t{8} << 20;
constexpr size_t kBufferSize = size_t{1} << 17;

// Tells the watcher of the bytes just written; false (errno ECANCELED) when it stops the copy.
bool goOn(CopyWatcher* watcher, qint64 bytes)
{
    if (!watcher || watcher->copied(bytes))
        return true;
    errno = ECANCELED;
    return false;
}

bool copyByReading(int from, int to, off_t in, off_t out, CopyWatcher* watcher)
{
    std::vector<char> buffer(kBufferSize);
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), in);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        in += got;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, got - done, out);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
            out += put;
        }
        if (!goOn(watcher, got))
            return false;
    }
}

// The kernel cannot do this copy itself (an older kernel, or file systems that do not
// support it); reading and writing still can.
bool rangeCopyRefused(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

} // namespace

bool copyFileData(int from, int to, CopyWatcher* watcher)
{
    off_t in = 0, out = 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, kRangeChunk, 0);
        if (copied > 0) {
            if (!goOn(watcher, copied))
                return false;
            continue;
        }
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (rangeCopyRefused(errno))
            return copyByReading(from, to, in, out, watcher);
        return false;
    }
}

} // namespace tavrel::platform
