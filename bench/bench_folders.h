// The folders the benchmarks list: one of n empty files, made once per size for the
// whole run, and an empty one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

inline const QByteArray& folderWithFiles(int n)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QByteArray> paths;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        paths[n] = QFile::encodeName(dir->path());
        for (int i = 0; i < n; ++i) {
            // Mixed case and a spread of names, created out of order.
            const int k = (i * 7919) % n;
            const QByteArray name =
                (k % 3 ? "Foto_" : "foto_") + QByteArray::number(k) + (k % 2 ? ".jpg" : ".JPG");
            const int fd = ::open((paths[n] + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
    }
    return paths[n];
}

// An empty folder, also to step away to, so that each opening reads afresh.
inline const QByteArray& emptyFolder()
{
    static QTemporaryDir dir;
    static const QByteArray path = QFile::encodeName(dir.path());
    return path;
}
