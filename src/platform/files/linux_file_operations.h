// The file operations on Linux, relative to an opened folder with the *at() calls.
//
// Attribute bits: read-only (1) is the owner-write permission bit cleared; hidden (2)
// is a name that starts with "."; system (4) and archive (32) read 0. The bits are only
// read: Linux renames a file without write permission on it, so no mode is ever changed.
#pragma once

#include "platform/files/file_operations.h"

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace tavrel::platform {

// Raises the process's soft limit of open descriptors towards its hard limit (up to
// 4096), so that a copy batch can hold its groups of staged copies open.
void raiseDescriptorLimit();

class LinuxFileOperations final : public FileOperations {
public:
    // The kernel features the layer uses while the folder accepts them. Each one falls
    // back on its own when a file system refuses it; tests switch them off to take the
    // fallbacks on any file system.
    struct Features {
        bool noReplaceRename = true;  // renameat2(RENAME_NOREPLACE); else link + unlink
        bool unnamedTemporary = true; // copies written into an O_TMPFILE; else a named one
        bool emptyPathLink = true;    // publish with linkat(AT_EMPTY_PATH); else /proc/self/fd
        // Spares copying the data for a name already held; the publishing step refuses
        // to replace on its own, which tests reach by switching this off.
        bool lookBeforeCopying = true;
        bool hardLinks = true;          // the link + unlink rename; else an exclusive placeholder
        bool accessControlLists = true; // copies keep the POSIX ACL; else a narrowed mode
    };

    LinuxFileOperations() = default;
    explicit LinuxFileOperations(Features features) : m_features(features) {}
    LinuxFileOperations(const LinuxFileOperations&) = delete;
    LinuxFileOperations& operator=(const LinuxFileOperations&) = delete;

    // For tests: runs in the link + unlink rename between linking the new name and
    // removing the old one, where another program may save at the old name.
    void setAfterLinkHook(std::function<void()> hook) { m_afterLink = std::move(hook); }
    // For tests: runs once that rename has found the old name still the linked file,
    // right before it takes the old name away.
    void setAfterCheckHook(std::function<void()> hook) { m_afterCheck = std::move(hook); }
    // For tests: runs in the rename over a placeholder once the placeholder holds the new
    // name, before the rename over it.
    void setAfterPlaceholderHook(std::function<void()> hook)
    {
        m_afterPlaceholder = std::move(hook);
    }

    std::optional<int> attributes(const FilePath& file) override;
    NormalFileLookup findNormalFile(const FilePath& path) override;
    CopyResult copyFile(const FilePath& source, const QByteArray& newName) override;
    bool renameFile(const FilePath& source, const QByteArray& newName) override;
    std::optional<qint64> fileSize(const FilePath& file) override;
    std::optional<FileIdentity> identity(const FilePath& file) override;
    std::optional<FileTime> birthTime(const FilePath& file) override;
    void removeStaleCopies(const QByteArray& folder) override;
    bool removeFile(const FilePath& file) override;
    std::optional<StagedCopy> stageCopy(const FilePath& source, const QByteArray& newName) override;
    bool flushStaged(const QByteArray& folder) override;
    CopyResult publishStaged(StagedCopy& staged, const QByteArray& newName) override;
    void discardStaged(StagedCopy& staged) override;
    std::optional<FileIdentity> stagedIdentity(const StagedCopy& staged) override;
    int stagingCapacity() const override;
    int lastError() const override { return m_lastError; }
    void setCopyWatcher(CopyWatcher* watcher) override { m_copyWatcher = watcher; }

private:
    // The descriptor of the folder, opened on first use and again when another folder is
    // asked for; -1 when it cannot be opened (m_folderError holds why).
    int folderFd(const QByteArray& folder);
    // The status of a plain name in its folder (fstatat with these flags); nothing when
    // the folder cannot be opened, the name is no plain name, or the call fails.
    std::optional<struct stat> statInFolder(const FilePath& file, int flags);
    // 0, or the errno of a no-replace rename inside the open folder.
    int renameNoReplace(const QByteArray& from, const QByteArray& to);
    int renameByLink(const QByteArray& from, const QByteArray& to);
    int renameOverPlaceholder(const QByteArray& from, const QByteArray& to);
    // Removes the name while it holds the file given (empty too, without hard links),
    // after moving it aside; anything else found there goes back without replacing.
    void removeIfStill(const QByteArray& name, const struct stat& ours, bool links);
    // Everything a copy takes over from its source besides the data; false, with errno
    // set, on failure.
    bool takeOverMetadata(int sourceFd, int copyFd, const struct stat& source);
    // The folder's longest name in bytes, or 0 when the file system does not say.
    long nameLimit();
    bool folderHasDefaultAcl();
    // 0, or the errno of creating a hidden temporary of our own for the staged copy.
    int createNamedTemporary(StagedCopy& staged);
    // Moves a staged unnamed copy into a named temporary; 0, or the errno.
    int moveToNamedTemporary(StagedCopy& staged);
    // 0, or the errno of linking the unnamed file under the name without replacing.
    int publishUnnamedFile(int fd, const QByteArray& name);
    // Keeps the reason of a failure for lastError().
    bool failed(int error)
    {
        m_lastError = error;
        return false;
    }
    CopyResult copyFailed(int error)
    {
        m_lastError = error;
        return error == EEXIST ? CopyResult::DestinationTaken : CopyResult::Failed;
    }

    Features m_features;
    QByteArray m_folder;
    Descriptor m_openFolder;
    int m_folderError = 0;
    bool m_folderTried = false;
    // Facts about the open folder, learnt on first use.
    long m_nameLimit = -1;
    int m_defaultAcl = -1;
    bool m_staleSwept = false;
    std::function<void()> m_afterLink;
    std::function<void()> m_afterCheck;
    std::function<void()> m_afterPlaceholder;
    unsigned m_temporaryCounter = 0;
    int m_lastError = 0;
    CopyWatcher* m_copyWatcher = nullptr;
};

} // namespace tavrel::platform
