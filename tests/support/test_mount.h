// File systems that tests mount for themselves, in a mount namespace of the test
// process's own: no mount outlives the test, not even after a crash. Needs root.
#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Moves the calling thread, and the threads it starts later, into a mount namespace of
// their own whose mounts the rest of the machine never sees. Empty on success, else why
// it cannot be done.
inline QString enterPrivateMountNamespace()
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting needs root");
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("unshare(CLONE_NEWNS): ") + QString::fromLocal8Bit(strerror(errno));
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("making / private: ") + QString::fromLocal8Bit(strerror(errno));
    return {};
}

// One mount, undone when the object goes.
class TestMount {
public:
    TestMount(const QByteArray& source, const QByteArray& target, const char* type,
              unsigned long flags, const char* options = nullptr)
        : m_target(target)
    {
        if (::mount(source.constData(), target.constData(), type, flags, options) == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(strerror(errno));
    }
    ~TestMount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& error() const { return m_error; }

private:
    QByteArray m_target;
    bool m_mounted = false;
    QString m_error;
};
