// Real file systems made by a test: a private mount namespace, loop devices over image
// files, and mounts. Everything is undone even when the test dies: the mounts live in
// the test process's own mount namespace, which the kernel tears down when the last
// process in it ends, and the loop devices detach themselves once unmounted.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

// Moves the process into a mount namespace of its own, so that its mounts are seen by
// no one else and vanish with it. Must run before the process starts any thread.
// Empty when that worked; otherwise why not, for the skip message.
inline QString enterPrivateMountNamespace()
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting needs root");
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("no mount namespace of our own: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make the mounts private: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// Runs a tool to its end; false when it is missing or fails.
inline bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(60000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return ok;
}

inline bool hasTool(const QString& name)
{
    const QStringList path = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                              QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
    return !QStandardPaths::findExecutable(name, path).isEmpty();
}

// A loop device over an image file, set to detach itself when its last user closes it.
// Holding this object keeps it attached.
class LoopDevice {
public:
    explicit LoopDevice(const QByteArray& image)
    {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        const int backing = ::open(image.constData(), O_RDWR | O_CLOEXEC);
        for (int tries = 0; control >= 0 && backing >= 0 && m_fd < 0 && tries < 20; ++tries) {
            const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0)
                break;
            const QByteArray path = "/dev/loop" + QByteArray::number(number);
            const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
            if (fd < 0)
                continue;
            loop_config config{};
            config.fd = static_cast<__u32>(backing);
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (::ioctl(fd, LOOP_CONFIGURE, &config) == 0) {
                m_fd = fd;
                m_path = path;
            } else {
                ::close(fd); // taken by someone else meanwhile: ask again
            }
        }
        if (backing >= 0)
            ::close(backing);
        if (control >= 0)
            ::close(control);
    }
    ~LoopDevice() { release(); }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    const QByteArray& path() const { return m_path; }
    // Lets the device go: it detaches once nothing has it open or mounted.
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    QByteArray m_path;
};

// A mount that is taken away again when the object goes.
class ScratchMount {
public:
    ScratchMount(const QByteArray& source, const QByteArray& target, const char* type,
                 const QByteArray& options = {}, unsigned long flags = 0)
        : m_target(target)
    {
        m_mounted = ::mount(source.constData(), target.constData(), type, flags,
                            options.isEmpty() ? nullptr : options.constData()) == 0;
        m_error = m_mounted ? 0 : errno;
    }
    ~ScratchMount()
    {
        if (!unmount())
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool isMounted() const { return m_mounted; }
    QString errorString() const { return QString::fromLocal8Bit(std::strerror(m_error)); }
    bool unmount()
    {
        // A plain unmount: it fails while anything in it is still open.
        if (m_mounted && ::umount2(m_target.constData(), 0) != 0)
            return false;
        m_mounted = false;
        return true;
    }

private:
    QByteArray m_target;
    bool m_mounted = false;
    int m_error = 0;
};

// A file of the given size, all hole, to make a file system in.
inline bool makeImage(const QByteArray& path, off_t size)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::ftruncate(fd, size) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}
