// The file operations the rename batch asks of the disk: attribute bits, the look-up
// among normal files, copying and renaming inside one folder. An interface, so that
// tests can put a layer with injected faults in front of the real one.
#pragma once

#include "platform/files/descriptor.h"
#include "platform/files/file_identity.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace tavrel::platform {

// A file's flags as one whole number.
inline constexpr int kAttributeReadOnly = 1;
inline constexpr int kAttributeHidden = 2;
inline constexpr int kAttributeSystem = 4;
inline constexpr int kAttributeArchive = 32;

// A file named by its folder and its bare name (exact bytes). The operations work
// inside the folder and never join the two into one path, so a name can only ever
// name an entry of that folder.
struct FilePath {
    QByteArray folder;
    QByteArray name;
};

enum class CopyResult {
    Copied,
    DestinationTaken, // something of any kind already holds the new name
    Failed,
};

// What the look-up among normal files answers.
enum class LookupAnswer {
    NormalFile, // a normal file holds the name
    Nothing,    // no normal file does (nothing there, or a hidden file, folder or link)
    Failed,     // the look-up itself failed; lastError() says why
};

struct NormalFileLookup {
    LookupAnswer answer = LookupAnswer::Nothing;
    QByteArray name; // the name found, without folder, for NormalFile
};

// Watches a copy while its data is written: told how many bytes each step wrote, and
// asked whether to go on. A copy abandoned this way fails with ECANCELED and leaves
// nothing behind.
class CopyWatcher {
public:
    virtual ~CopyWatcher() = default;
    virtual bool copied(qint64 bytes) = 0;
    // The complete copy, just before it appears under its new name; false when it must
    // not get the name (the copy then fails with ECANCELED and leaves nothing behind).
    virtual bool publishing(const FileIdentity&) { return true; }
    // The copy as it is once it has its name (giving it the name moved its change time).
    virtual void published(const FileIdentity&) {}
};

// A copy whose data is written into a file of the folder that has no name a user sees
// yet: an unnamed file, or a hidden temporary where the file system has none. The file
// stays open while the copy is staged, and is closed when the copy is dropped.
struct StagedCopy {
    FilePath source;
    Descriptor file;
    QByteArray temporaryName; // empty for an unnamed file
    // The source's modification time, laid on the copy once its data is on the disk:
    // some file systems (exFAT through FUSE) stamp a file anew when its data is flushed.
    std::optional<FileTime> sourceModified;
};

class FileOperations {
public:
    virtual ~FileOperations() = default;

    // The file's attribute bits; nothing when it cannot be read (the file is gone).
    virtual std::optional<int> attributes(const FilePath& file) = 0;
    // The normal file at the path. Hidden files, folders and other kinds are never found;
    // a name no entry can have is simply not there.
    virtual NormalFileLookup findNormalFile(const FilePath& path) = 0;
    // Copies the file to a new name in its folder. Never replaces anything, and never
    // lets a partly written copy appear under the new name.
    virtual CopyResult copyFile(const FilePath& source, const QByteArray& newName) = 0;
    // Renames the file inside its folder. Never replaces anything: fails when the new
    // name is held by an entry of any kind.
    virtual bool renameFile(const FilePath& source, const QByteArray& newName) = 0;

    // The size of the file's data, following a symbolic link as a copy does; nothing when
    // it cannot be read.
    virtual std::optional<qint64> fileSize(const FilePath& file) = 0;
    // A copy in steps, so that many copies are made durable by one flush: stageCopy
    // writes the data (newName is the name it is meant for, to refuse one too long before
    // copying a byte); flushStaged puts the data of every staged copy of the folder on
    // the disk; publishStaged gives one its name, never replacing anything, and leaves it
    // staged when the name is taken so that the next name needs no second copy;
    // discardStaged drops one that will not be published. The defaults copy only when
    // publishing.
    virtual std::optional<StagedCopy> stageCopy(const FilePath& source, const QByteArray& newName)
    {
        Q_UNUSED(newName)
        return StagedCopy{source, {}, {}, std::nullopt};
    }
    virtual bool flushStaged(const QByteArray& folder)
    {
        Q_UNUSED(folder)
        return true;
    }
    virtual CopyResult publishStaged(StagedCopy& staged, const QByteArray& newName)
    {
        return copyFile(staged.source, newName);
    }
    virtual void discardStaged(StagedCopy& staged) { Q_UNUSED(staged) }
    // The staged copy as it will appear under its name: its identity, with the time
    // publishing gives it. Nothing where the layer cannot tell.
    virtual std::optional<FileIdentity> stagedIdentity(const StagedCopy& staged)
    {
        Q_UNUSED(staged)
        return std::nullopt;
    }
    // How many staged copies may be held at once.
    virtual int stagingCapacity() const { return 1024; }

    // The entry the name holds, as it is (a symbolic link is not followed); nothing when
    // there is none.
    virtual std::optional<FileIdentity> identity(const FilePath& file) = 0;
    // When the entry the name holds was made, where the file system keeps that; nothing
    // when it does not, or there is no entry.
    virtual std::optional<FileTime> birthTime(const FilePath& file)
    {
        Q_UNUSED(file)
        return std::nullopt;
    }
    // Removes the entry by its name (not a folder); false when that fails.
    virtual bool removeFile(const FilePath& file) = 0;
    // Removes what copies of this program's processes that no longer run left in the
    // folder: temporaries a killed batch was still writing.
    virtual void removeStaleCopies(const QByteArray& folder) { Q_UNUSED(folder) }
    // The errno value that says why the last operation that failed did so.
    virtual int lastError() const = 0;
    // The watcher of the copies made from now on; null for none.
    virtual void setCopyWatcher(CopyWatcher* watcher) = 0;
};

// True for the names that count as hidden: those that start with ".".
inline bool isHiddenName(const QByteArray& name)
{
    return name.startsWith('.');
}

// True when the bytes can name an entry of a folder and nothing else: not empty, no
// "/" and no NUL, not "." or "..".
bool isPlainFileName(const QByteArray& name);

} // namespace tavrel::platform
