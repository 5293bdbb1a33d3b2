#include "platform/files/folder_reader.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tavrel::platform {
namespace {

// Bytes of entries asked of the kernel at once; a DIR stream of the C library usually
// asks for 32 KiB, so a large folder takes half the calls here.
constexpr size_t kReadBytes = 64 * 1024;

EntryType typeFromMode(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryType::File;
    if (S_ISDIR(mode))
        return EntryType::Folder;
    return S_ISLNK(mode) ? EntryType::Link : EntryType::Other;
}

bool isDotOrDotDot(const char* n)
{
    return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

} // namespace

EntryType entryType(int folderFd, const char* name, unsigned char readType)
{
    switch (readType) {
    case DT_REG:
        return EntryType::File;
    case DT_DIR:
        return EntryType::Folder;
    case DT_LNK:
        return EntryType::Link;
    case DT_UNKNOWN:
        break;
    default:
        return EntryType::Other;
    }
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryType::Other;
    return typeFromMode(st.st_mode);
}

FolderReader::FolderReader(const QByteArray& path) : FolderReader(AT_FDCWD, path.constData()) {}

FolderReader::FolderReader(int atFolder, const char* path)
    : m_folder(::openat(atFolder, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!m_folder.isOpen())
        m_error = errno;
}

bool FolderReader::readMore()
{
    if (m_ended || !m_folder.isOpen())
        return false;
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(kReadBytes);
    ssize_t got;
    do {
        got = ::getdents64(m_folder.get(), m_buffer.get(), kReadBytes);
    } while (got < 0 && errno == EINTR);
    m_at = 0;
    m_filled = got > 0 ? static_cast<size_t>(got) : 0;
    m_ended = got <= 0;
    return !m_ended;
}

bool FolderReader::next(FolderEntry& entry)
{
    // The kernel lays the entries out as struct dirent64 records, each 8-byte aligned;
    // their fields are read by offset so that no record is taken for a C++ object.
    for (;;) {
        if (m_at >= m_filled && !readMore())
            return false;
        const char* record = m_buffer.get() + m_at;
        unsigned short length = 0;
        quint64 inode = 0;
        std::memcpy(&length, record + offsetof(dirent64, d_reclen), sizeof length);
        std::memcpy(&inode, record + offsetof(dirent64, d_ino), sizeof inode);
        if (length <= offsetof(dirent64, d_name) || length > m_filled - m_at) {
            m_ended = true;
            m_filled = m_at = 0;
            return false;
        }
        m_at += length;
        const char* name = record + offsetof(dirent64, d_name);
        // An inode of 0 marks an entry deleted meanwhile, as the C library skips it.
        if (inode == 0 || isDotOrDotDot(name))
            continue;
        const auto readType = static_cast<unsigned char>(record[offsetof(dirent64, d_type)]);
        entry = {name, entryType(m_folder.get(), name, readType), inode};
        return true;
    }
}

std::optional<EntryType> FolderReader::linkTarget(const char* name) const
{
    struct stat st {};
    if (::fstatat(m_folder.get(), name, &st, 0) != 0)
        return std::nullopt;
    return typeFromMode(st.st_mode);
}

EntryKind followedKind(const FolderReader& folder, const FolderEntry& entry)
{
    EntryType type = entry.type;
    // A link whose target is gone is still an entry the user may want to rename.
    if (type == EntryType::Link)
        type = folder.linkTarget(entry.name).value_or(EntryType::File);
    switch (type) {
    case EntryType::File:
        return EntryKind::File;
    case EntryType::Folder:
        return EntryKind::Folder;
    case EntryType::Link:
    case EntryType::Other:
        break;
    }
    return EntryKind::Other;
}

} // namespace tavrel::platform
