// The folders the benchmarks list: one of n empty files of a kind of names, made once per
// kind and size for the whole run, and an empty one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

// One folder of n empty files: the file for each k of 0 to n - 1 is named by nameOf, and
// they are created out of order.
inline const QByteArray& folderOf(QByteArray (*nameOf)(int k), int n)
{
    static std::map<std::pair<QByteArray (*)(int), int>, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<std::pair<QByteArray (*)(int), int>, QByteArray> paths;
    const auto kind = std::make_pair(nameOf, n);
    auto& dir = folders[kind];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        paths[kind] = QFile::encodeName(dir->path());
        for (int i = 0; i < n; ++i) {
            const QByteArray name = nameOf((i * 7919) % n);
            const int fd = ::open((paths[kind] + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
    }
    return paths[kind];
}

// Mixed case and a spread of names.
inline QByteArray photoName(int k)
{
    return (k % 3 ? "Foto_" : "foto_") + QByteArray::number(k) + (k % 2 ? ".jpg" : ".JPG");
}

// A camera's files: groups of a JPEG, its RAW and a sidecar of either style.
inline QByteArray cameraName(int k)
{
    const int shot = k / 3;
    const char* ending = k % 3 == 0 ? ".JPG" : k % 3 == 1 ? ".CR2" : shot % 2 ? ".xmp" : ".CR2.xmp";
    return "IMG_" + QByteArray::number(shot) + ending;
}

// Names of the photos' kind, in a folder of their own that another program writes into.
inline QByteArray writtenPhotoName(int k)
{
    return 'w' + photoName(k);
}

inline const QByteArray& folderWithFiles(int n)
{
    return folderOf(photoName, n);
}

// An empty folder, also to step away to, so that each opening reads afresh.
inline const QByteArray& emptyFolder()
{
    static QTemporaryDir dir;
    static const QByteArray path = QFile::encodeName(dir.path());
    return path;
}
