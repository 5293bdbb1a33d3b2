// A file system of its own for a test: an image file made with mkfs, attached to a loop
// device and mounted in the test's private mount namespace (see scratch_mounts.h), with a
// stop as at a power cut and a mount again after it.
#pragma once

#include "scratch_mounts.h"

#include <QFile>
#include <QString>
#include <memory>
#include <sys/ioctl.h>

class LoopFileSystem {
public:
    // type: "ext4" or "xfs". Empty whyNot() when it is mounted at mountPoint.
    LoopFileSystem(const QByteArray& image, const QByteArray& mountPoint, const char* type)
        : m_mountPoint(mountPoint), m_type(type)
    {
        const QString mkfs = QStringLiteral("mkfs.") + QString::fromLatin1(type);
        if (!hasTool(mkfs)) {
            m_whyNot = mkfs + QStringLiteral(" is not installed");
            return;
        }
        QString output;
        // xfs needs 300 MiB at least; the image is sparse, so only what is written counts.
        if (!makeImage(image, off_t{320} << 20) ||
            !runTool(mkfs,
                     {QStringLiteral("-q"),
                      m_type == QByteArrayView("xfs") ? QStringLiteral("-f") : QStringLiteral("-F"),
                      QFile::decodeName(image)},
                     &output)) {
            m_whyNot = mkfs + QStringLiteral(" failed: ") + output;
            return;
        }
        m_loop = std::make_unique<LoopDevice>(image);
        if (!m_loop->isValid()) {
            m_whyNot = QStringLiteral("no loop device could be attached");
            return;
        }
        mount();
    }

    const QString& whyNot() const { return m_whyNot; }

    // Stops the file system as a power cut would, right after its log is committed:
    // what only the page cache holds is lost, file data not flushed included.
    bool cutPower()
    {
        constexpr unsigned long kShutdownIoctl = _IOR('X', 125, __u32); // ext4 and xfs
        constexpr __u32 kFlushLog = 1;
        const int fd = ::open(m_mountPoint.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        __u32 flags = kFlushLog;
        const bool cut = fd >= 0 && ::ioctl(fd, kShutdownIoctl, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return cut;
    }

    // Unmounts and mounts again, as after the power came back; false when that failed.
    bool remount()
    {
        if (!m_mount || !m_mount->unmount())
            return false;
        m_mount.reset();
        return mount();
    }

private:
    bool mount()
    {
        m_mount = std::make_unique<ScratchMount>(m_loop->path(), m_mountPoint, m_type);
        if (!m_mount->isMounted())
            m_whyNot = QStringLiteral("mount failed: ") + m_mount->errorString();
        return m_mount->isMounted();
    }

    QByteArray m_mountPoint;
    const char* m_type;
    QString m_whyNot;
    std::unique_ptr<LoopDevice> m_loop;
    std::unique_ptr<ScratchMount> m_mount; // goes before the loop device
};
