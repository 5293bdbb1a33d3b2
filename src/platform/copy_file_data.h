// Copies the whole content of one open file into another with the kernel's fast path.
#pragma once

namespace tavrel::platform {

class CopyWatcher;

// Copies from the start of `from` to its end into `to`, starting at the start of `to`.
// Uses copy_file_range, which shares the extents (a reflink) where the file system
// offers it and copies inside the kernel otherwise; falls back to reading and writing
// where the kernel refuses it. The watcher, when given, hears of every step and can stop
// the copy (errno ECANCELED). False, with errno set, on any error.
bool copyFileData(int from, int to, CopyWatcher* watcher = nullptr);

} // namespace tavrel::platform
