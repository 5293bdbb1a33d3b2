// Reads a folder's entries by their exact names, with POSIX calls.
#pragma once

#include <QByteArray>

namespace tavrel::platform {

enum class EntryKind { File, Folder, Other };

// Calls visit(name, kind) for every entry of the folder except "." and "..", in one
// pass. The kind comes from the entry type the read gives; only a symbolic link or an
// entry of unknown type costs a stat. A symbolic link counts as what it leads to; a
// dangling one counts as a file. False when the folder cannot be opened.
template <typename Visit> bool forEachFolderEntry(const QByteArray& path, Visit&& visit);

namespace detail {
struct FolderHandle {
    void* dir = nullptr;
    explicit FolderHandle(const QByteArray& path);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    // The next entry's name (valid until the next call) and kind; null at the end.
    const char* next(EntryKind& kind);
};
} // namespace detail

template <typename Visit> bool forEachFolderEntry(const QByteArray& path, Visit&& visit)
{
    detail::FolderHandle folder(path);
    if (!folder.dir)
        return false;
    EntryKind kind;
    while (const char* name = folder.next(kind))
        visit(name, kind);
    return true;
}

} // namespace tavrel::platform
