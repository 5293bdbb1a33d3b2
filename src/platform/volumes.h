// The machine's "drives": the mounted volumes a user keeps files on, by root path.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tavrel::platform {

struct Volume {
    QByteArray root; // mount point, exact bytes
    QString label;   // file system label, may be empty
};

// Mounted volumes that hold files, without the kernel's pseudo file systems, sorted
// by root path.
std::vector<Volume> mountedVolumes();

// The root of the volume that holds the path: the longest root in the list that is
// the path itself or one of its ancestors. Empty when none is.
QByteArray volumeRootOf(const QByteArray& path, const std::vector<Volume>& volumes);

// True when ancestor is the path itself or a folder above it ("/" is above all).
bool isSameOrAncestor(const QByteArray& ancestor, const QByteArray& path);

} // namespace tavrel::platform
