#include "platform/files/extended_attributes.h"

#include <QByteArray>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace tavrel::platform {
namespace {

// The kernel's xattr form of a POSIX ACL: a 4-byte version, then 8-byte entries of tag,
// permissions and id, all little-endian.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10,
                   kOther = 0x20;

uint32_t littleEndian(const char* bytes, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Reads one attribute whole; an empty array, with errno set, when it cannot be read
// (ENODATA when it is empty or not there).
QByteArray readAttribute(int fd, const char* name)
{
    QByteArray value;
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size == 0)
            errno = ENODATA;
        if (size <= 0)
            return {};
        value.resize(size);
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(got);
            return value;
        }
        if (errno != ERANGE) // ERANGE: it grew meanwhile, ask again
            return {};
    }
    errno = EIO;
    return {};
}

// The names of the file's attributes, NUL-separated: empty when it has none or the file
// system keeps none. When the list cannot be read, it names the access ACL alone, so
// that an ACL the file may have is still taken into account.
QByteArray attributeNames(int fd)
{
    QByteArray names;
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size == 0 || (size < 0 && (errno == EOPNOTSUPP || errno == ENOSYS)))
            return {};
        if (size > 0) {
            names.resize(size);
            const ssize_t got = ::flistxattr(fd, names.data(), names.size());
            if (got >= 0) {
                names.resize(got);
                return names;
            }
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile, ask again
            break;
    }
    return QByteArray(kAccessAclName, sizeof kAccessAclName);
}

bool refusesAcl(int error)
{
    return error == EOPNOTSUPP || error == ENOSYS;
}

} // namespace

mode_t modeWithoutAcl(mode_t mode, QByteArrayView acl)
{
    const mode_t owner = mode & 0700;
    if (acl.size() < 4 || (acl.size() - 4) % 8 != 0 || littleEndian(acl.data(), 4) != kAclVersion)
        return owner;
    mode_t groupObj = 0, other = 0, mask = 07, namedUsers = 07, namedGroups = 07;
    bool sawGroupObj = false, sawOther = false;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        const auto tag = static_cast<uint16_t>(littleEndian(acl.data() + at, 2));
        const mode_t perm = littleEndian(acl.data() + at + 2, 2) & 07;
        switch (tag) {
        case kUserObj:
            break;
        case kUser:
            namedUsers &= perm;
            break;
        case kGroupObj:
            groupObj = perm;
            sawGroupObj = true;
            break;
        case kGroup:
            namedGroups &= perm;
            break;
        case kMask:
            mask = perm;
            break;
        case kOther:
            other = perm;
            sawOther = true;
            break;
        default:
            return owner;
        }
    }
    if (!sawGroupObj || !sawOther)
        return owner;
    const mode_t group = groupObj & mask & (namedUsers & mask);
    const mode_t others = other & (namedUsers & mask) & (namedGroups & mask);
    return owner | (group << 3) | others;
}

bool copyExtendedAttributes(int from, int to, mode_t mode, bool& aclAllowed)
{
    const QByteArray names = attributeNames(from);
    for (const char* name = names.constData(); name < names.constData() + names.size();
         name += std::strlen(name) + 1) {
        // A default ACL belongs to folders only.
        if (std::strcmp(name, "system.posix_acl_default") == 0)
            continue;
        const QByteArray value = readAttribute(from, name);
        const bool isAcl = std::strcmp(name, kAccessAclName) == 0;
        if (isAcl && value.isEmpty() && (errno == ENODATA || refusesAcl(errno)))
            continue; // no ACL after all
        // An ACL that cannot be read cannot be set either: the narrowing below leaves the
        // owner bits only.
        if (isAcl && (value.isEmpty() || !aclAllowed)) {
            if (::fchmod(to, modeWithoutAcl(mode, value)) != 0)
                return false;
            continue;
        }
        if (::fsetxattr(to, name, value.constData(), value.size(), 0) == 0 || !isAcl)
            continue;
        if (refusesAcl(errno))
            aclAllowed = false;
        if (::fchmod(to, modeWithoutAcl(mode, value)) != 0)
            return false;
    }
    return true;
}

} // namespace tavrel::platform
