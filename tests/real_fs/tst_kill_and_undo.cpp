// Batches killed at random moments, then their undos killed at random moments, then
// undone again: renames, copies and renumberings on a loop-mounted ext4, on exFAT through
// FUSE (no no-replace rename and no hard links: the file layer falls back on
// placeholders) and on NTFS through FUSE (no no-replace rename: links). After the last
// undo the folder is as it was: every file under its old name with its content, nothing
// of the batch or of its undos left, no link, placeholder, temporary or copy, no journal,
// and the undo reported no failure. The moments come from a seed the test prints, so that
// a failing run can be made again (TAVREL_TEST_SEED).
#include "engine/batch_session.h"
#include "fuse_daemon.h"
#include "loop_file_system.h"
#include "platform/files/folder_reader.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <sys/wait.h>

using namespace tavrel::engine;

namespace {

QString g_namespaceProblem;

constexpr int kFiles = 150;
constexpr int kKills = 6; // for each file system and kind of batch

enum class Kind { Rename, Copy, Renumbering };

// Every name in the folder with its content.
QByteArray folderState(const QByteArray& folder)
{
    QByteArray state;
    for (const QByteArray& name : TempFolder::namesIn(folder)) {
        QFile file(QFile::decodeName(folder + '/' + name));
        state += name + " = " + (file.open(QIODevice::ReadOnly) ? file.readAll() : "?") + '\n';
    }
    return state;
}

// The batch's files, each holding its own name, and one name the batch finds taken.
BatchRequest fillFolder(const QByteArray& folder, Kind kind)
{
    BatchRequest request;
    request.start = startAt(u"00000");
    request.initialCode = QStringLiteral("MPQ");
    request.copyMode = kind == Kind::Copy;
    request.folder = folder;
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray number = QByteArray::number(kind == Kind::Renumbering ? i + 1 : i);
        request.names.push_back(kind == Kind::Renumbering
                                    ? "MPQ" + number.rightJustified(5, '0') + ".jpg"
                                    : "foto" + number.rightJustified(4, '0') + ".jpg");
    }
    std::vector<QByteArray> names = request.names;
    if (kind != Kind::Renumbering)
        names.push_back("MPQ00003.jpg");
    for (const QByteArray& name : names) {
        QFile file(QFile::decodeName(folder + '/' + name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.write(name);
    }
    // The inode numbers the folder's read gives, as the window's list hands them on.
    std::map<QByteArray, quint64> inodes;
    tavrel::platform::forEachFolderEntry(folder,
                                         [&](const char* name, tavrel::platform::EntryKind,
                                             quint64 inode) { inodes[QByteArray(name)] = inode; });
    for (const QByteArray& name : request.names)
        request.inodes.push_back(inodes[name]);
    return request;
}

// Runs the work in a child killed after the delay (or let run to its end when the delay
// is negative); the time it ran, in microseconds.
qint64 runKilledAfter(const std::function<void()>& work, qint64 delay)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    if (delay >= 0) {
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return timer.nsecsElapsed() / 1000;
}

void runBatch(const JournalStore& store, const BatchRequest& request)
{
    const BatchSession session(store);
    PreparedBatch batch = session.prepare(request);
    session.run(batch);
}

// The undo of the folder's last batch; the steps that did not succeed, one a line.
QString runUndo(const JournalStore& store, const QByteArray& folder)
{
    const BatchSession session(store);
    const std::optional<UndoTask> task = session.prepareUndo(folder);
    if (!task)
        return {};
    QString failed;
    for (const UndoResult& result : session.undo(*task).results) {
        if (result.outcome != UndoOutcome::Undone)
            failed += QStringLiteral("%1 → %2: outcome %3, error %4\n")
                          .arg(QString::fromUtf8(result.step.newName),
                               QString::fromUtf8(result.step.oldName))
                          .arg(int(result.outcome))
                          .arg(result.error);
    }
    return failed;
}

} // namespace

class TestKillAndUndo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        g_namespaceProblem = enterPrivateMountNamespace();
        bool given = false;
        const quint32 seed = qgetenv("TAVREL_TEST_SEED").toUInt(&given);
        m_seed = given ? seed : QRandomGenerator::system()->generate();
        qInfo("TAVREL_TEST_SEED=%u", m_seed);
    }

    void killedBatchesAreUndone_data()
    {
        QTest::addColumn<QByteArray>("fileSystem");
        QTest::addColumn<int>("kind");
        for (const char* fs : {"ext4", "exfat-fuse", "ntfs-fuse"}) {
            QTest::addRow("%s, renames", fs) << QByteArray(fs) << int(Kind::Rename);
            QTest::addRow("%s, copies", fs) << QByteArray(fs) << int(Kind::Copy);
            QTest::addRow("%s, renumbering", fs) << QByteArray(fs) << int(Kind::Renumbering);
        }
    }
    void killedBatchesAreUndone()
    {
        QFETCH(QByteArray, fileSystem);
        QFETCH(int, kind);
        if (!g_namespaceProblem.isEmpty())
            QSKIP(qPrintable(g_namespaceProblem));
        TempFolder work, state;
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        std::unique_ptr<LoopFileSystem> ext4;
        std::unique_ptr<LoopDevice> loop;
        std::unique_ptr<FuseMount> fuse;
        if (fileSystem == "ext4") {
            ext4 = std::make_unique<LoopFileSystem>(work.pathOf("image"), mnt, "ext4");
            if (!ext4->whyNot().isEmpty())
                QSKIP(qPrintable(ext4->whyNot()));
        } else if (fileSystem == "exfat-fuse") {
            if (!hasTool(QStringLiteral("mkfs.exfat")) ||
                !hasTool(QStringLiteral("mount.exfat-fuse")))
                QSKIP("exFAT through FUSE needs mkfs.exfat and mount.exfat-fuse (packages "
                      "exfatprogs, exfat-fuse)");
            const QByteArray image = work.pathOf("image");
            QString output;
            QVERIFY(makeImage(image, off_t{64} << 20));
            QVERIFY2(runTool(QStringLiteral("mkfs.exfat"), {QFile::decodeName(image)}, &output),
                     qPrintable(output));
            loop = std::make_unique<LoopDevice>(image);
            if (!loop->isValid())
                QSKIP("no loop device could be attached");
            fuse = std::make_unique<FuseMount>(
                QStringLiteral("mount.exfat-fuse"),
                QStringList{QStringLiteral("-d"), QFile::decodeName(loop->path())}, mnt);
            QVERIFY2(fuse->isMounted(), "mount.exfat-fuse did not mount the image");
            loop->release();
        } else {
            if (!hasTool(QStringLiteral("mkntfs")) || !hasTool(QStringLiteral("ntfs-3g")))
                QSKIP("NTFS through FUSE needs mkntfs and ntfs-3g (package ntfs-3g)");
            const QByteArray image = work.pathOf("image");
            QString output;
            QVERIFY(makeImage(image, off_t{64} << 20));
            QVERIFY2(runTool(QStringLiteral("mkntfs"),
                             {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-f"),
                              QFile::decodeName(image)},
                             &output),
                     qPrintable(output));
            fuse = std::make_unique<FuseMount>(QStringLiteral("ntfs-3g"),
                                               QStringList{QStringLiteral("-o"),
                                                           QStringLiteral("no_detach"),
                                                           QFile::decodeName(image)},
                                               mnt);
            QVERIFY2(fuse->isMounted(), "ntfs-3g did not mount the image");
        }

        // The length of a whole batch and of its whole undo here, for the moments of the
        // kills.
        const QByteArray timing = mnt + "/timing";
        QCOMPARE(::mkdir(timing.constData(), 0755), 0);
        const JournalStore timingStore(state.pathOf("timing"));
        const BatchRequest timed = fillFolder(timing, Kind(kind));
        const qint64 whole = runKilledAfter([&] { runBatch(timingStore, timed); }, -1);
        const qint64 wholeUndo = runKilledAfter([&] { runUndo(timingStore, timing); }, -1);

        QRandomGenerator random(m_seed ^ qHash(QTest::currentDataTag()));
        for (int run = 0; run < kKills; ++run) {
            const QByteArray folder = mnt + "/run" + QByteArray::number(run);
            QCOMPARE(::mkdir(folder.constData(), 0755), 0);
            const BatchRequest request = fillFolder(folder, Kind(kind));
            const QByteArray before = folderState(folder);
            const JournalStore store(state.pathOf("run" + QByteArray::number(run)));
            // Now and then the batch runs to its end: its undo is killed all the same.
            const qint64 delay = qint64(random.bounded(quint32(whole + whole / 4 + 1)));
            runKilledAfter([&] { runBatch(store, request); }, delay);
            const qint64 undoDelay = qint64(random.bounded(quint32(wholeUndo + 1)));
            runKilledAfter([&] { runUndo(store, folder); }, undoDelay);

            const QString failed = runUndo(store, folder);
            const QString moments = QStringLiteral("batch killed after %1 of %2 µs, its undo after "
                                                   "%3 of %4 µs:\n")
                                        .arg(delay)
                                        .arg(whole)
                                        .arg(undoDelay)
                                        .arg(wholeUndo);
            QVERIFY2(folderState(folder) == before,
                     qPrintable(moments + QString::fromUtf8(folderState(folder))));
            QVERIFY2(failed.isEmpty(), qPrintable(moments + failed));
            QVERIFY2(!BatchSession(store).hasUndoableBatch(folder), qPrintable(moments));
            // A journal of a batch killed before its first intent may stay, offering
            // nothing; no undo log stays.
            for (const QByteArray& name : TempFolder::namesIn(store.folder()))
                QVERIFY2(!name.endsWith(".undo"), qPrintable(moments + QString::fromUtf8(name)));
        }
    }

private:
    quint32 m_seed = 0;
};

QTEST_GUILESS_MAIN(TestKillAndUndo)
#include "tst_kill_and_undo.moc"
