// A FUSE file system for a test: the daemon runs in the foreground as the test's child,
// so that it dies with the test, and serves the mount point until the object goes.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Whether a file system is mounted right at the path, as this process sees the mounts.
inline bool isMountedAt(const QByteArray& path)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == path)
            return true;
    }
    return false;
}

class FuseMount {
public:
    FuseMount(const QString& program, QStringList arguments, const QByteArray& mountPoint)
        : m_mountPoint(mountPoint)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        arguments << QFile::decodeName(mountPoint);
        m_process.start(program, arguments);
        const QDeadlineTimer deadline(10000);
        while (m_process.state() != QProcess::NotRunning && !isMountedAt(mountPoint) &&
               !deadline.hasExpired())
            QTest::qWait(20);
    }
    // Unmounts while the daemon still runs, so that it answers the kernel's last request
    // and ends by itself. A daemon that ends with its file system still mounted (killed,
    // or the last process of the test's mount namespace) would wait for its own answer
    // to that request, for ever, and with it every sync() on the machine: where the
    // plain unmount does not work, the connection is aborted first.
    ~FuseMount()
    {
        struct stat mounted {};
        const bool known = ::stat(m_mountPoint.constData(), &mounted) == 0;
        const QDeadlineTimer deadline(5000);
        while (isMounted() && ::umount2(m_mountPoint.constData(), 0) != 0 && errno == EBUSY &&
               !deadline.hasExpired())
            QTest::qWait(20);
        if (isMounted()) {
            if (known)
                abortConnection(mounted.st_dev);
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
        }
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool isMounted() const { return isMountedAt(m_mountPoint); }

private:
    // Ends every request of the FUSE connection of the device, through the FUSE control
    // file system (mounted here if it is not yet).
    static void abortConnection(dev_t device)
    {
        const QByteArray control = "/sys/fs/fuse/connections";
        const QByteArray abort = control + '/' + QByteArray::number(quint64(device)) + "/abort";
        if (::access(abort.constData(), W_OK) != 0)
            ::mount("fusectl", control.constData(), "fusectl", 0, nullptr);
        QFile file(QFile::decodeName(abort));
        if (file.open(QIODevice::WriteOnly))
            file.write("1");
    }

    QByteArray m_mountPoint;
    QProcess m_process;
};
