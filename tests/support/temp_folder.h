// A real temporary folder for tests, with helpers that work on exact byte names.
#pragma once

#include <QByteArray>
#include <QFile>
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
    // Empties the folder by exact bytes first: QTemporaryDir cannot address names that
    // are not valid UTF-8.
    ~TempFolder()
    {
        if (m_dir.isValid())
            removeContents(m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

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
    std::vector<QByteArray> names() const { return namesIn(m_path); }
    static std::vector<QByteArray> namesIn(const QByteArray& path)
    {
        std::vector<QByteArray> result;
        if (DIR* dir = ::opendir(path.constData())) {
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
        QByteArray data;
        const int fd = ::open(pathOf(name).constData(), O_RDONLY);
        if (fd < 0)
            return data;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            data.append(buffer, n);
        ::close(fd);
        return data;
    }

    mode_t mode(const QByteArray& name) const
    {
        struct stat st {};
        return ::lstat(pathOf(name).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

private:
    static void removeContents(const QByteArray& folder)
    {
        ::chmod(folder.constData(), 0700);
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return;
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray n(e->d_name);
            if (n == "." || n == "..")
                continue;
            const QByteArray path = folder + '/' + n;
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                removeContents(path);
                ::rmdir(path.constData());
            } else {
                ::unlink(path.constData());
            }
        }
        ::closedir(dir);
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

// A new file at the path holding the data; false when it exists or cannot be written.
inline bool writeNewFile(const QByteArray& path, const QByteArray& data)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(data) == data.size();
}

// The whole content of the file at the path; empty when it cannot be read.
inline QByteArray readWholeFileAt(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
