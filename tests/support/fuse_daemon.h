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
    ~FuseMount()
    {
        ::umount2(m_mountPoint.constData(), MNT_DETACH);
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool isMounted() const { return isMountedAt(m_mountPoint); }

private:
    QByteArray m_mountPoint;
    QProcess m_process;
};
