// A real temporary folder for tests, with helpers that work on exact byte names.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class TempFolder {
public:
    TempFolder() : m_path(QFile::encodeName(m_dir.path())) {}

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    const QByteArray& path() const { return m_path; }
    QByteArray pathOf(const QByteArray& name) const { return m_path + '/' + name; }

    // Creates a file with the given content; returns false on failure.
    bool addFile(const QByteArray& name, const QByteArray& content = {}, mode_t mode = 0644) const
    {
        const int fd = ::open(pathOf(name).constData(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, content.constData(), content.size()) == content.size();
        ::close(fd);
        return ok && ::chmod(pathOf(name).constData(), mode) == 0;
    }
    bool addFolder(const QByteArray& name) const
    {
        return ::mkdir(pathOf(name).constData(), 0755) == 0;
    }
    bool addSymlink(const QByteArray& name, const QByteArray& target) const
    {
        return ::symlink(target.constData(), pathOf(name).constData()) == 0;
    }

    // Names in the folder, sorted bytewise, without "." and "..".
    std::vector<QByteArray> names() const
    {
        std::vector<QByteArray> result;
        if (DIR* dir = ::opendir(m_path.constData())) {
            while (const dirent* e = ::readdir(dir)) {
                const QByteArray n(e->d_name);
                if (n != "." && n != "..")
                    result.push_back(n);
            }
            ::closedir(dir);
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    QByteArray content(const QByteArray& name) const
    {
        QFile file(QFile::decodeName(pathOf(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    mode_t mode(const QByteArray& name) const
    {
        struct stat st {};
        return ::lstat(pathOf(name).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
