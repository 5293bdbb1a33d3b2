// Reads a folder's entries by their exact names, with POSIX calls.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace tavrel::platform {

enum class EntryKind { File, Folder, Other };

struct FolderEntry {
    QByteArray name;
    EntryKind kind;
};

// Every entry of the folder except "." and "..". A symbolic link counts as what it
// leads to; a dangling one counts as a file. Empty when the folder cannot be opened.
std::optional<std::vector<FolderEntry>> readFolder(const QByteArray& path);

// True when the path names a folder that can be opened for listing.
bool canReadFolder(const QByteArray& path);

} // namespace tavrel::platform
