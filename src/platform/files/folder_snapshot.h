// One read of a folder with what each entry is, the way the file operations see it, and
// whether the folder takes changes at all: enough to play a batch through without
// touching the disk.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace tavrel::platform {

enum class SnapshotKind { File, Folder, LinkToFile, LinkToFolder, DanglingLink, Other };

struct SnapshotEntry {
    QByteArray name;
    SnapshotKind kind;
    // For a dangling link: the errno its target could not be reached with (ENOENT for a
    // missing target, ELOOP for a link that leads back to itself).
    int linkError = 0;
    // For a dangling link: where it leads, as it is written.
    QByteArray linkTarget;
};

struct FolderSnapshot {
    QByteArray folder;
    std::vector<SnapshotEntry> entries; // every entry but "." and "..", hidden ones included
    // The errno every change in the folder fails with (a read-only file system, a folder
    // the user may not write to); 0 when changes can be made.
    int refusal = 0;
    int longestName = 255; // in bytes
    // Whether the folder's names ignore case (FAT, exFAT, CIFS, a casefolded ext4
    // folder): found by asking the file system, not by its type.
    bool caseInsensitive = false;
};

// The form of a name that a folder whose names ignore case holds it under: each
// character folded (UTF-8), or each ASCII letter for bytes that are not UTF-8.
QByteArray foldedName(const QByteArray& name);

// Nothing when the folder cannot be read.
std::optional<FolderSnapshot> takeFolderSnapshot(const QByteArray& folder);

} // namespace tavrel::platform
