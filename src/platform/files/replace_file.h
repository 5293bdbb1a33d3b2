// Replacing a file's whole content so that a reader, or a power cut, finds the old
// content or the new one, never a mix.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

// Writes the bytes into a new file beside the path, puts them on the disk, and renames
// the new file over the path. 0, or the errno that says why not (the file at the path
// is then as it was).
int replaceFileAtomically(const QByteArray& path, const QByteArray& bytes);

} // namespace tavrel::platform
