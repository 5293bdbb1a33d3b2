#include "platform/files/copy_file_data.h"

#include "platform/files/file_operations.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavrel::platform {
namespace {

// Small enough that a watched copy of a large file reports and can stop every few
// milliseconds; large enough that a call costs nothing next to its data.
constexpr size_t kRangeChunk = size_t{8} << 20;
constexpr size_t kBufferSize = size_t{1} << 17;
// The block a copy of a sparse file leaves unwritten when it holds only zeros.
constexpr size_t kZeroBlock = 4096;

// Tells the watcher of the bytes just written; false (errno ECANCELED) when it stops the copy.
bool goOn(CopyWatcher* watcher, qint64 bytes)
{
    if (!watcher || watcher->copied(bytes))
        return true;
    errno = ECANCELED;
    return false;
}

// Copies [in, end) by reading and writing; a short read (the file shrank) ends it.
bool copyByReading(int from, int to, off_t in, off_t end, CopyWatcher* watcher)
{
    // Nothing left once the kernel copied it all: no buffer is made for it (one this
    // large is mapped, zeroed and unmapped again for every file).
    if (in >= end)
        return true;
    std::vector<char> buffer(kBufferSize);
    while (in < end) {
        const size_t want = static_cast<size_t>(std::min<off_t>(end - in, off_t(buffer.size())));
        const ssize_t got = ::pread(from, buffer.data(), want, in);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, got - done, in + done);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
        in += got;
        if (!goOn(watcher, got))
            return false;
    }
    return true;
}

bool allZero(const char* data, size_t size)
{
    // Compared in words: a block of data is seldom zero far into it.
    size_t at = 0;
    for (; at + sizeof(quint64) <= size; at += sizeof(quint64)) {
        quint64 word;
        std::memcpy(&word, data + at, sizeof word);
        if (word != 0)
            return false;
    }
    for (; at < size; ++at)
        if (data[at] != 0)
            return false;
    return true;
}

// Copies [0, size) by reading and writing, but writes no block that holds only zeros:
// the destination is written at the source's offsets, so what is not written stays a
// hole, as cp --sparse=auto does. For a sparse file on a file system that cannot tell
// where its holes are.
bool copySkippingZeros(int from, int to, off_t size, CopyWatcher* watcher)
{
    std::vector<char> buffer(kBufferSize);
    for (off_t in = 0; in < size;) {
        const size_t want = static_cast<size_t>(std::min<off_t>(size - in, off_t(buffer.size())));
        const ssize_t got = ::pread(from, buffer.data(), want, in);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t block = 0; block < got; block += ssize_t(kZeroBlock)) {
            const size_t length = std::min<size_t>(kZeroBlock, size_t(got - block));
            const char* data = buffer.data() + block;
            if (allZero(data, length))
                continue;
            for (size_t done = 0; done < length;) {
                const ssize_t put = ::pwrite(to, data + done, length - done, in + block + done);
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    return false;
                }
                done += size_t(put);
            }
        }
        in += got;
        if (!goOn(watcher, got))
            return false;
    }
    // The zeros at the end are given by the size alone.
    return ::ftruncate(to, size) == 0;
}

// The kernel cannot do this copy itself (an older kernel, or file systems that do not
// support it); reading and writing still can.
bool rangeCopyRefused(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Copies the bytes [in, end) to the same offsets of `to`.
bool copyRange(int from, int to, off_t in, off_t end, bool& kernelCopies, CopyWatcher* watcher)
{
    off_t out = in;
    while (kernelCopies && in < end) {
        const size_t want = static_cast<size_t>(std::min<off_t>(end - in, off_t(kRangeChunk)));
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, want, 0);
        if (copied > 0) {
            if (!goOn(watcher, copied))
                return false;
            continue;
        }
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (!rangeCopyRefused(errno))
            return false;
        kernelCopies = false;
    }
    return copyByReading(from, to, in, end, watcher);
}

} // namespace

bool copyFileData(int from, int to, const struct stat& source, CopyWatcher* watcher)
{
    const off_t size = source.st_size;
    // Fewer blocks allocated than the size needs: the file has holes.
    const bool sparse = source.st_blocks * 512 < source.st_size;
    bool kernelCopies = true;
    off_t written = 0;
    for (off_t position = 0; position < size;) {
        off_t data = ::lseek(from, position, SEEK_DATA);
        off_t hole = size;
        if (data < 0) {
            if (errno == ENXIO) // nothing but a hole up to the end
                break;
            if (errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            data = position; // no hole information: all of it is data
        } else {
            hole = ::lseek(from, data, SEEK_HOLE);
            if (hole < 0 || hole > size)
                hole = size;
        }
        // A file system without hole seeking answers all of a sparse file is data
        // (ntfs-3g): find its holes by their zeros instead.
        if (sparse && position == 0 && data == 0 && hole == size)
            return copySkippingZeros(from, to, size, watcher);
        if (data >= size)
            break;
        if (!copyRange(from, to, data, hole, kernelCopies, watcher))
            return false;
        written = hole;
        position = hole;
    }
    // A hole at the end is given by the size alone.
    return written == size || ::ftruncate(to, size) == 0;
}

} // namespace tavrel::platform
