// The machine's "drives": the mounted volumes a user keeps files on, by root path.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <vector>

namespace tavrel::platform {

struct Volume {
    QByteArray root; // mount point, exact bytes
    QString label;   // file system label, may be empty
};

// Mounted volumes that hold files, without the kernel's pseudo file systems, sorted
// by root path. Built from the mount table alone: no volume is asked anything, so a
// mount that stopped answering (a stopped FUSE daemon, a dead network server) cannot
// block it.
std::vector<Volume> mountedVolumes();

// The volumes of a mount table in the form of /proc/self/mountinfo, filtered and sorted
// as mountedVolumes gives them, without labels.
std::vector<Volume> volumesOfMountInfo(QByteArrayView mountInfo);

// True when the volume's root answers (its file system state can be read) within the
// time limit. The question is asked on a thread of its own, which a volume that never
// answers keeps blocked; while such a question is still pending, the volume counts as
// not answering at once.
bool volumeAnswers(const QByteArray& root, std::chrono::milliseconds limit);

// The root of the volume that holds the path: the longest root in the list that is
// the path itself or one of its ancestors. Empty when none is.
QByteArray volumeRootOf(const QByteArray& path, const std::vector<Volume>& volumes);

// True when ancestor is the path itself or a folder above it ("/" is above all).
bool isSameOrAncestor(const QByteArray& ancestor, const QByteArray& path);

} // namespace tavrel::platform
