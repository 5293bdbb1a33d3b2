// Reads a folder's entries by their exact names, straight from the kernel, and tells
// what each entry is: the one walk through a folder's entries in the program.
#pragma once

#include "platform/files/descriptor.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <type_traits>

namespace tavrel::platform {

// What an entry is in itself: a symbolic link is not followed.
enum class EntryType : quint8 { File, Folder, Link, Other };

struct FolderEntry {
    const char* name = nullptr; // exact bytes, NUL-terminated; valid until the next read
    EntryType type = EntryType::Other;
    quint64 inode = 0;
};

// The type of an entry from the type the folder's read gave for it (d_type). Only an
// entry of unknown type (DT_UNKNOWN, from file systems that do not say) costs a call:
// fstatat(AT_SYMLINK_NOFOLLOW), Other when that fails.
EntryType entryType(int folderFd, const char* name, unsigned char readType);

// One pass through a folder's entries, "." and ".." left out, in the order the file
// system gives them.
class FolderReader {
public:
    // Opens the folder at the path (a relative one from the current folder).
    explicit FolderReader(const QByteArray& path);
    // Opens the path relative to an open folder; "." reads that folder itself, from its
    // start and through a descriptor of its own, whatever was read through the other.
    FolderReader(int atFolder, const char* path);

    bool isOpen() const { return m_folder.isOpen(); }
    // The errno of the failed open.
    int error() const { return m_error; }
    // The open folder, for calls relative to it.
    int folderFd() const { return m_folder.get(); }

    // The next entry; false at the end, and when the folder cannot be read further.
    bool next(FolderEntry& entry);
    // The type of what the symbolic link of that name leads to (File, Folder or Other);
    // nothing when it leads nowhere that can be reached.
    std::optional<EntryType> linkTarget(const char* name) const;

private:
    bool readMore();

    Descriptor m_folder;
    int m_error = 0;
    std::unique_ptr<char[]> m_buffer;
    size_t m_filled = 0; // bytes of entries the last read gave
    size_t m_at = 0;     // where the next entry starts in them
    bool m_ended = false;
};

// What an entry counts as for the file and folder lists: a symbolic link is what it
// leads to, and a dangling one counts as a file.
enum class EntryKind { File, Folder, Other };
EntryKind followedKind(const FolderReader& folder, const FolderEntry& entry);

// Calls visit(name, kind) for every entry of the folder in one pass, the kind as
// followedKind gives it: only a symbolic link or an entry of unknown type costs a stat.
// A visit that takes a third argument gets the entry's inode number as the read gave
// it (d_ino), which some file systems (FUSE ones) do not keep equal to the stat's.
// False when the folder cannot be opened.
template <typename Visit> bool forEachFolderEntry(const QByteArray& path, Visit&& visit)
{
    FolderReader folder(path);
    if (!folder.isOpen())
        return false;
    FolderEntry entry;
    while (folder.next(entry)) {
        if constexpr (std::is_invocable_v<Visit, const char*, EntryKind, quint64>)
            visit(entry.name, followedKind(folder, entry), entry.inode);
        else
            visit(entry.name, followedKind(folder, entry));
    }
    return true;
}

} // namespace tavrel::platform
