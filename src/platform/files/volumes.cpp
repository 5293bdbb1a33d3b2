#include "platform/files/volumes.h"

#include "platform/files/folder_reader.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// Our own list rather than QStorageInfo::mountedVolumes(), which leaves pseudo file
// systems out by asking every mount for its size (statfs): a mount that stopped answering
// would hold up the start there. This test reads the mount table's line alone.
bool isPseudoFileSystem(const QByteArray& type, const QByteArray& root)
{
    static const QSet<QByteArray> pseudo = {
        "proc",       "sysfs",   "devtmpfs",  "devpts",          "cgroup",      "cgroup2",
        "securityfs", "pstore",  "debugfs",   "tracefs",         "mqueue",      "hugetlbfs",
        "configfs",   "fusectl", "bpf",       "autofs",          "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",    "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "squashfs",
    };
    if (pseudo.contains(type))
        return true;
    for (const char* system : {"/proc", "/sys", "/dev", "/boot/efi", "/snap"}) {
        if (isSameOrAncestor(QByteArray(system), root))
            return true;
    }
    // /run holds the system's own state, but removable media are mounted below /run/media.
    return isSameOrAncestor("/run", root) && !isSameOrAncestor("/run/media", root);
}

// The mount table writes space, tab, newline and backslash in a path as \ and three
// octal digits.
QByteArray unescapeMountField(QByteArrayView field)
{
    QByteArray result;
    result.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArrayView digits = field.sliced(i + 1, 3);
            bool octal = true;
            int value = 0;
            for (const char d : digits) {
                octal = octal && d >= '0' && d <= '7';
                value = value * 8 + (d - '0');
            }
            if (octal && value < 256) {
                result.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        result.append(c);
    }
    return result;
}

// Device node (as the mount table names it) to label, from the links in
// /dev/disk/by-label. Reading those links asks no mounted volume anything.
QHash<QByteArray, QString> labelsByDevice()
{
    QHash<QByteArray, QString> labels;
    const QByteArray folder = "/dev/disk/by-label";
    FolderReader reader(folder);
    FolderEntry entry;
    while (reader.next(entry)) {
        const QByteArray name(entry.name);
        if (name.startsWith('.'))
            continue;
        const QByteArray link = folder + '/' + name;
        char* device = ::realpath(link.constData(), nullptr);
        if (!device)
            continue;
        labels.insert(QByteArray(device), QString::fromUtf8(unescapeMountField(name)));
        ::free(device);
    }
    return labels;
}

struct MountEntry {
    QByteArray root;
    QByteArray type;
    QByteArray source;
};

// One line of the mount table: id parent major:minor root mount-point options
// [optional fields] - type source super-options. Nothing for a line of another form.
std::optional<MountEntry> parseMountLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-");
    if (separator < 6 || separator + 2 >= fields.size())
        return std::nullopt;
    return MountEntry{unescapeMountField(fields[4]), fields[separator + 1],
                      unescapeMountField(fields[separator + 2])};
}

// The answer to one question about a volume, shared with the thread that asks it.
struct Probe {
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    bool readable = false;
};

// The roots whose question has had no answer yet. A probe thread of a volume that never
// answers can outlive main(): it holds this state through a shared pointer, so the state
// ends with the last thread that uses it, never during static destruction.
struct PendingProbes {
    std::mutex mutex;
    QSet<QByteArray> roots;
};

std::shared_ptr<PendingProbes> pendingProbes()
{
    // Static destruction drops only this reference; each probe thread holds its own.
    static const std::shared_ptr<PendingProbes> pending = std::make_shared<PendingProbes>();
    return pending;
}

} // namespace

bool isSameOrAncestor(const QByteArray& ancestor, const QByteArray& path)
{
    if (ancestor == "/")
        return path.startsWith('/');
    return path == ancestor || (path.startsWith(ancestor) && path.at(ancestor.size()) == '/');
}

std::vector<Volume> volumesOfMountInfo(QByteArrayView mountInfo)
{
    std::vector<Volume> volumes;
    for (const QByteArray& line : mountInfo.toByteArray().split('\n')) {
        const std::optional<MountEntry> entry = parseMountLine(line);
        if (!entry || !entry->root.startsWith('/') || isPseudoFileSystem(entry->type, entry->root))
            continue;
        const bool known = std::any_of(volumes.begin(), volumes.end(),
                                       [&](const Volume& v) { return v.root == entry->root; });
        if (!known)
            volumes.push_back({entry->root, QString()});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return volumes;
}

std::vector<Volume> mountedVolumes()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = table.readAll();
    std::vector<Volume> volumes = volumesOfMountInfo(text);
    // The label of a volume whose device has one; the last mount on a root wins.
    QHash<QByteArray, QByteArray> deviceOfRoot;
    for (const QByteArray& line : text.split('\n')) {
        if (const std::optional<MountEntry> entry = parseMountLine(line))
            deviceOfRoot.insert(entry->root, entry->source);
    }
    const QHash<QByteArray, QString> labels = labelsByDevice();
    for (Volume& volume : volumes)
        volume.label = labels.value(deviceOfRoot.value(volume.root));
    return volumes;
}

bool volumeAnswers(const QByteArray& root, std::chrono::milliseconds limit)
{
    std::shared_ptr<PendingProbes> pending = pendingProbes();
    {
        const std::lock_guard lock(pending->mutex);
        if (pending->roots.contains(root))
            return false;
        pending->roots.insert(root);
    }
    auto probe = std::make_shared<Probe>();
    std::thread([probe, pending, root] {
        struct statfs info {};
        const bool readable = ::statfs(root.constData(), &info) == 0;
        {
            const std::lock_guard lock(pending->mutex);
            pending->roots.remove(root);
        }
        const std::lock_guard lock(probe->mutex);
        probe->answered = true;
        probe->readable = readable;
        probe->done.notify_all();
    }).detach();
    std::unique_lock lock(probe->mutex);
    probe->done.wait_for(lock, limit, [&] { return probe->answered; });
    return probe->answered && probe->readable;
}

QByteArray volumeRootOf(const QByteArray& path, const std::vector<Volume>& volumes)
{
    QByteArray best;
    for (const Volume& volume : volumes) {
        if (isSameOrAncestor(volume.root, path) && volume.root.size() > best.size())
            best = volume.root;
    }
    return best;
}

} // namespace tavrel::platform
