// The process's current folder, by its exact bytes.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

// The current folder's absolute name as the system gives it: a name that is not valid
// UTF-8 would not survive a round trip through a QString. Empty when the folder cannot
// be named (it was removed, or a folder above it cannot be read).
QByteArray currentFolder();

// The user's home folder ($HOME, else the account's), named as the kernel opens it; empty
// when there is none that can be opened.
QByteArray homeFolder();

} // namespace tavrel::platform
