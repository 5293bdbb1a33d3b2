// Copies the whole content of one open file into another with the kernel's fast path.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace tavrel::platform {

class CopyWatcher;

// Copies the first `source.st_size` bytes of `from`, whose status `source` is, into
// `to`, at the same offsets, and gives `to` that size. Only the data regions are copied
// (SEEK_DATA / SEEK_HOLE), so the holes of a sparse file stay holes and take no room;
// where the file system cannot seek holes, the blocks of a sparse file that hold only
// zeros are left unwritten instead. Uses copy_file_range, which shares the extents (a
// reflink) where the file system offers it and copies inside the kernel otherwise; falls
// back to reading and writing where the kernel refuses it. The watcher, when given,
// hears of every step and can stop the copy (errno ECANCELED). False, with errno set,
// on any error.
bool copyFileData(int from, int to, const struct stat& source, CopyWatcher* watcher = nullptr);

} // namespace tavrel::platform
