// The names of the hidden temporary files a copy is written into where a folder does
// not take unnamed files: ".tavrel-copy-<process id>-<counter>".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <sys/types.h>

namespace tavrel::platform {

// The temporary name this process gives its counter-th copy.
QByteArray ownTemporaryName(pid_t process, unsigned counter);

// True when the name has exactly the form of such a temporary, whichever process made
// it. Such names are the program's own and are never offered to the user as files.
bool isOwnTemporaryName(QByteArrayView name);

// Removes, in the open folder, the regular files with such names whose process no
// longer runs (a copy cut short by a kill or a crash). Those of running processes,
// this one's included, are left alone.
void removeStaleTemporaries(int folderFd);

} // namespace tavrel::platform
