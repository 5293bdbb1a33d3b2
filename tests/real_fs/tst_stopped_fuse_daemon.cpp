// A FUSE file system whose daemon never answers, as when it has been stopped: the
// window still starts at once, lists the volume, and choosing it falls back in
// limited time. Needs root for the mount; skipped, with the reason, without it.
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/window/main_window.h"
#include "scratch_mounts.h"
#include "temp_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <thread>

using tavrel::main_window::MainWindow;
using tavrel::main_window::MainWindowOptions;

namespace {

QString g_namespaceProblem;

// A FUSE mount served by nobody: the device is opened and mounted, and never read, so
// every request waits. Closing the device aborts the connection and frees all waiters.
class StoppedFuseMount {
public:
    explicit StoppedFuseMount(const QByteArray& target) : m_target(target)
    {
        m_fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = QStringLiteral("/dev/fuse: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        const QByteArray options =
            "fd=" + QByteArray::number(m_fd) + ",rootmode=40000,user_id=0,group_id=0";
        if (::mount("stopped", target.constData(), "fuse.stopped", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_error = QStringLiteral("mount: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            abort();
        }
    }
    ~StoppedFuseMount()
    {
        abort();
        ::umount2(m_target.constData(), MNT_DETACH);
    }
    StoppedFuseMount(const StoppedFuseMount&) = delete;
    StoppedFuseMount& operator=(const StoppedFuseMount&) = delete;

    const QString& errorString() const { return m_error; }
    void abort()
    {
        const int fd = m_fd.exchange(-1);
        if (fd >= 0)
            ::close(fd);
    }

private:
    QByteArray m_target;
    std::atomic<int> m_fd{-1};
    QString m_error;
};

// Aborts the connection if the test is still blocked after a while, so that a regression
// fails on the time checks instead of hanging until the test times out.
class Watchdog {
public:
    explicit Watchdog(StoppedFuseMount& mount)
        : m_thread([this, &mount] {
              for (int i = 0; i < 100 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              mount.abort();
          })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

class TestStoppedFuseDaemon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndFallsBackInLimitedTime()
    {
        if (!g_namespaceProblem.isEmpty())
            QSKIP(qPrintable(g_namespaceProblem));
        TempFolder folder;
        QVERIFY(folder.addFolder("stuck"));
        QVERIFY(folder.addFolder("work"));
        const QByteArray stuck = folder.pathOf("stuck");
        StoppedFuseMount mount(stuck);
        if (!mount.errorString().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no FUSE mount: %1").arg(mount.errorString())));
        const Watchdog watchdog(mount);

        QElapsedTimer clock;
        clock.start();
        MainWindow window(MainWindowOptions{folder.pathOf("work"), {}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        const auto& c = window.controls();
        const int index = c.drive1->findData(stuck);
        QVERIFY2(index >= 0, "the stopped volume is not in the drive list");
        const QByteArray drive = c.drive1->currentDrive();

        clock.restart();
        c.drive1->setCurrentIndex(index);
        QCOMPARE(c.drive1->currentDrive(), drive);
        QCOMPARE(c.dir1->folder(), folder.pathOf("work"));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // Asked again while the first question still waits: no second wait.
        clock.restart();
        c.drive1->setCurrentIndex(index);
        QCOMPARE(c.drive1->currentDrive(), drive);
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    }
};

int main(int argc, char** argv)
{
    // Before any thread exists: a process with threads cannot take a namespace of its own.
    g_namespaceProblem = enterPrivateMountNamespace();
    QApplication app(argc, argv);
    TestStoppedFuseDaemon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stopped_fuse_daemon.moc"
