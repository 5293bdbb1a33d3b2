// The process's current folder, by its exact bytes.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

// The current folder's absolute name as the system gives it: a name that is not valid
// UTF-8 would not survive a round trip through a QString. Empty when the folder cannot
// be named (it was removed, or a folder above it cannot be read).
QByteArray currentFolder();

} // namespace tavrel::platform
