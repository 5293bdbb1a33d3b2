/*
 * Lists the mounted volumes that hold files and finds the one a path lies on. The list leaves out
 * invalid mounts, kernel file systems and repeated roots. The lookup works on the list it is
 * given, so it knows of no mount made since. Both rest on one path test that compares whole folder
 * names.
 */
#include "volumes.h"

#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace tavrel::platform {
namespace {

bool isPseudoFileSystem(const QByteArray& type, const QByteArray& root)
{
    static const QSet<QByteArray> pseudo = {
        "proc",       "sysfs",   "devtmpfs",  "devpts",          "cgroup",      "cgroup2",
        "securityfs", "pstore",  "debugfs",   "tracefs",         "mqueue",      "hugetlbfs",
        "configfs",   "fusectl", "bpf",       "autofs",          "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",    "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "squashfs",
    };
    // Types match exactly: a tmpfs on /tmp stays listed, while one on /run falls to the path tests
    // below.
    if (pseudo.contains(type))
        return true;
    for (const char* system : {"/proc", "/sys", "/dev", "/boot/efi", "/snap"}) {
        if (isSameOrAncestor(QByteArray(system), root))
            return true;
    }
    // /run holds the system's own state, but removable media are mounted below /run/media.
    return isSameOrAncestor("/run", root) && !isSameOrAncestor("/run/media", root);
}

} // namespace

bool isSameOrAncestor(const QByteArray& ancestor, const QByteArray& path)
{
    // "/" already ends in the slash the general test looks for after the prefix: in /home it would
    // meet the 'h' and fail.
    if (ancestor == "/")
        return path.startsWith('/');
    // The slash keeps /run from counting as above /runner. Equality is tested first, so a longer
    // path is left and the byte read exists.
    return path == ancestor || (path.startsWith(ancestor) && path.at(ancestor.size()) == '/');
}

std::vector<Volume> mountedVolumes()
{
    std::vector<Volume> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& info : mounted) {
        if (!info.isValid())
            continue;
        const QByteArray root = info.rootPath().toUtf8();
        if (isPseudoFileSystem(info.fileSystemType(), root))
            continue;
        // A root mounted more than once is listed once, with the label met first.
        const bool known = std::any_of(volumes.begin(), volumes.end(),
                                       [&](const Volume& v) { return v.root == root; });
        if (!known)
            volumes.push_back({root, info.name()});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return volumes;
}

QByteArray volumeRootOf(const QByteArray& path, const std::vector<Volume>& volumes)
{
    QByteArray best;
    for (const Volume& volume : volumes) {
        // For /mnt/usb/a, the root /mnt/usb (8 bytes) beats /mnt (4) and / (1), whatever the
        // list's order.
        if (isSameOrAncestor(volume.root, path) && volume.root.size() > best.size())
            best = volume.root;
    }
    return best;
}

} // namespace tavrel::platform
