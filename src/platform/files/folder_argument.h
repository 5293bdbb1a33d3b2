// A folder named by the user (on a command line, or in the window's folder list) taken
// as the kernel takes it: opened, and named by the path of what was opened. So "lnk/.."
// is the parent of the link's target, as `ls lnk/..` shows it, "/../tmp" is "/tmp", and a
// relative name is taken from the current folder. Every spelling of one folder gets
// the same name, and with it the same undo journals.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

struct OpenedFolder {
    QByteArray path; // absolute, exact bytes; empty when the folder could not be opened
    int error = 0;   // errno when it could not (ENOTDIR for a file, EACCES, ENOENT, ...)
};

// Opens the folder for reading, and names it by the opened descriptor's path.
OpenedFolder openFolderArgument(const QByteArray& argument);

// The sentence that says a folder could not be opened, its "%1" the folder's exact bytes
// (not text: a name need not be UTF-8) and its "%2" the reason. The reason goes in first,
// so that a "%2" in the folder's name stays as it is.
QByteArray folderNotOpened(QByteArray sentence, const QByteArray& folder, const QByteArray& reason);

} // namespace tavrel::platform
