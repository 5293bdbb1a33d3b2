// The files that keep the undo journals: where they live, writing one line after the
// other so that each reaches the file system at once, and reading them back.
#pragma once

#include "platform/files/descriptor.h"
#include "platform/files/file_operations.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace tavrel::platform {

// $XDG_STATE_HOME/tavrel, by default ~/.local/state/tavrel. Not created here.
QByteArray journalFolder();

// Not an errno value (those are all below 4096): the journals' folder is another user's,
// or others may write into it, so that a journal in it may be another user's forgery.
inline constexpr int kErrorStoreNotOwn = 4097;

// Whether the journals' folder can be trusted: 0 when it belongs to this user and nobody
// else may write into it, kErrorStoreNotOwn when not, or the errno of looking at it
// (ENOENT when it is not there).
int storeFolderTrust(const QByteArray& path);

// Creates the folder and its missing parents (only the user may enter the last one).
// 0, or the errno that says why not.
int makeFolderPath(const QByteArray& path);

// A file opened for appending only; nothing else ever writes into it.
class AppendFile {
public:
    enum class Open {
        New,           // created anew, refusing one that exists
        NewOrExisting, // appended to when it exists (never through a symbolic link)
    };
    AppendFile() = default;
    // Opens the file; isOpen() tells whether that worked.
    explicit AppendFile(const QByteArray& path, Open open = Open::New);

    bool isOpen() const { return m_file.isOpen(); }
    int descriptor() const { return m_file.get(); }
    // The errno of the last failure.
    int error() const { return m_error; }
    // One write call: what was written is in the file even if the process dies next.
    bool append(const QByteArray& bytes);
    // The data on the disk itself, so that it survives a power cut too.
    bool sync();

private:
    Descriptor m_file;
    int m_error = 0;
};

// The file's bytes; nothing when it cannot be read, or when it is not a regular file of
// this user's own (a symbolic link, a FIFO, another user's file).
std::optional<QByteArray> readWholeFile(const QByteArray& path);
// At most the first bytes of the file, on the same terms.
std::optional<QByteArray> readFileStart(const QByteArray& path, qsizetype bytes);
// Opens the file for reading when it is a regular file of this user's own; -1 (errno set,
// EPERM for a file of another kind or another user's) when not.
int openOwnFile(const QByteArray& path);
bool removeFilePath(const QByteArray& path);
// Renames the file, never over another; 0, or the errno.
int renamePathNoReplace(const QByteArray& from, const QByteArray& to);
// Puts the folder's entries on the disk, so that a file just made in it is found after a
// power cut; the errno when that failed, else 0.
int syncFolder(const QByteArray& path);

// A folder as a journal recognises it: its device and inode, and its birth time where
// the file system keeps one (NTFS through ntfs-3g tells it in an attribute of its own).
// A folder removed and made anew under the same name can get the same inode number back
// (ext4 hands out the freed one first); its birth time tells it from the old one.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    std::optional<qint64> bornSeconds;
    qint64 bornNanoseconds = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};
std::optional<FolderIdentity> folderIdentity(const QByteArray& path);

// When the folder last changed (its change time), as its file system's clock stamped
// it: every file the folder holds now was made, or came into it, no later than that, and
// a file made in it from now on is stamped later. The file system's clock, not this
// process's: a process's clock set wrong, or a file system whose clock is elsewhere (a
// network share), changes nothing. Nothing when the folder cannot be read.
std::optional<FileTime> folderChangeTime(const QByteArray& folder);

// Whether the folder now is the one recorded: the same device and inode, and the same
// birth time when both have one (journals of earlier versions recorded none).
inline bool sameFolder(const FolderIdentity& recorded, const FolderIdentity& now)
{
    return recorded.device == now.device && recorded.inode == now.inode &&
           (!recorded.bornSeconds || !now.bornSeconds ||
            (recorded.bornSeconds == now.bornSeconds &&
             recorded.bornNanoseconds == now.bornNanoseconds));
}

} // namespace tavrel::platform
