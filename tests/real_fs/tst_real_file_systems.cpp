// The file operations, and the undo of a copy, on file systems made for the test: a
// loop-mounted ext4 cut off as by a power cut, a small tmpfs, and exFAT and NTFS through
// FUSE, which lack the no-replace rename (and exFAT hard links too, and its names ignore
// case). Needs root; skipped, with the reason, without it, and each FUSE case without its
// tools.
#include "engine/batch_session.h"
#include "engine/folder_series.h"
#include "engine/preview.h"
#include "engine/rename_batch.h"
#include "engine/simulated_folder.h"
#include "engine/undo_batch.h"
#include "fuse_daemon.h"
#include "loop_file_system.h"
#include "platform/files/folder_reader.h"
#include "platform/files/folder_snapshot.h"
#include "platform/files/linux_file_operations.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <map>
#include <sys/prctl.h>
#include <sys/stat.h>

using tavrel::platform::CopyResult;
using tavrel::platform::LinuxFileOperations;

namespace {

QString g_namespaceProblem;

QByteArray randomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return data;
}

// Keeps what a copy was like once it had its name.
class PublishedCopy final : public tavrel::platform::CopyWatcher {
public:
    bool copied(qint64) override { return true; }
    void published(const tavrel::platform::FileIdentity& copy) override { named = copy; }
    std::optional<tavrel::platform::FileIdentity> named;
};

} // namespace

class TestRealFileSystems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (!g_namespaceProblem.isEmpty())
            QSKIP(qPrintable(g_namespaceProblem));
    }

    // A copy batch, then the file system stops as at a power cut and is mounted again:
    // every copy that is there is complete and equal to its source.
    void powerCutLeavesOnlyCompleteCopies()
    {
        TempFolder work;
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        LoopFileSystem fileSystem(work.pathOf("ext4.img"), mnt, "ext4");
        if (!fileSystem.whyNot().isEmpty())
            QSKIP(qPrintable(fileSystem.whyNot()));

        const QByteArray folder = mnt + "/photos";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        std::vector<QByteArray> data;
        for (int i = 0; i < 24; ++i) {
            data.push_back(randomBytes(1024 + i * 9000));
            QVERIFY(writeNewFile(folder + "/src" + QByteArray::number(i), data.back()));
        }
        ::sync();
        {
            // The layer keeps the folder open: it must be gone before the unmount.
            LinuxFileOperations files;
            for (int i = 0; i < 24; ++i)
                QCOMPARE(files.copyFile({folder, "src" + QByteArray::number(i)},
                                        "MPQ" + QByteArray::number(i)),
                         CopyResult::Copied);
        }

        QVERIFY(fileSystem.cutPower());
        QVERIFY2(fileSystem.remount(), qPrintable(fileSystem.whyNot()));

        for (int i = 0; i < 24; ++i) {
            const QByteArray copy = folder + "/MPQ" + QByteArray::number(i);
            QVERIFY2(readWholeFileAt(copy) == data[i],
                     qPrintable(QStringLiteral("copy %1 holds %2 bytes of %3")
                                    .arg(i)
                                    .arg(readWholeFileAt(copy).size())
                                    .arg(data[i].size())));
        }
    }

    // On a tmpfs of 16 MiB a 1 GiB file holding 4 KiB of data can be copied: only the
    // data takes room.
    void sparseCopyOnASmallTmpfs()
    {
        TempFolder work;
        const QByteArray mnt = work.path();
        ScratchMount mount("tmpfs", mnt, "tmpfs", "size=16m");
        QVERIFY2(mount.isMounted(), qPrintable(mount.errorString()));
        const QByteArray source = mnt + "/sparse";
        const int fd = ::open(source.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray data = randomBytes(4096);
        QCOMPARE(::pwrite(fd, data.constData(), data.size(), off_t{512} << 20),
                 ssize_t(data.size()));
        QCOMPARE(::ftruncate(fd, off_t{1} << 30), 0);
        ::close(fd);

        QCOMPARE(LinuxFileOperations().copyFile({mnt, "sparse"}, "MPQ000"), CopyResult::Copied);
        struct stat copy {};
        QCOMPARE(::stat((mnt + "/MPQ000").constData(), &copy), 0);
        QCOMPARE(copy.st_size, off_t{1} << 30);
        QVERIFY(copy.st_blocks * 512 <= 64 * 1024);
        QFile file(QFile::decodeName(mnt + "/MPQ000"));
        QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(off_t{512} << 20));
        QCOMPARE(file.read(4096), data);
        file.close();
        QVERIFY(mount.unmount());
    }

    // exFAT through FUSE has neither the no-replace rename nor hard links: renames go
    // through a placeholder and copies through a named temporary.
    void exfatThroughFuse()
    {
        if (!hasTool(QStringLiteral("mkfs.exfat")) || !hasTool(QStringLiteral("mount.exfat-fuse")))
            QSKIP("exFAT through FUSE needs mkfs.exfat and mount.exfat-fuse (packages exfatprogs, "
                  "exfat-fuse)");
        TempFolder work;
        const QByteArray image = work.pathOf("exfat.img");
        QVERIFY(makeImage(image, off_t{32} << 20));
        QString output;
        QVERIFY2(runTool(QStringLiteral("mkfs.exfat"), {QFile::decodeName(image)}, &output),
                 qPrintable(output));
        LoopDevice loop(image);
        if (!loop.isValid())
            QSKIP("no loop device could be attached");
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        FuseMount daemon(QStringLiteral("mount.exfat-fuse"),
                         {QStringLiteral("-d"), QFile::decodeName(loop.path())}, mnt);
        QVERIFY2(daemon.isMounted(), "mount.exfat-fuse did not mount the image");
        loop.release();
        renamesAndCopiesOn(mnt);
        copiesKeepTheirTime(mnt);
        previewFollowsTheCaseRule(mnt);
        seriesFollowsTheCaseRule(mnt);
        undoKnowsItsFilesWithoutInodes(mnt);
    }

    // ntfs-3g has hard links but not the no-replace rename: renames link and unlink,
    // copies go through a named temporary, and a save at the old name in between is kept.
    void ntfsThroughFuse()
    {
        if (!hasTool(QStringLiteral("mkntfs")) || !hasTool(QStringLiteral("ntfs-3g")))
            QSKIP("NTFS through FUSE needs mkntfs and ntfs-3g (package ntfs-3g)");
        TempFolder work;
        const QByteArray image = work.pathOf("ntfs.img");
        QVERIFY(makeImage(image, off_t{32} << 20));
        QString output;
        QVERIFY2(runTool(QStringLiteral("mkntfs"),
                         {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-f"),
                          QFile::decodeName(image)},
                         &output),
                 qPrintable(output));
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        FuseMount daemon(
            QStringLiteral("ntfs-3g"),
            {QStringLiteral("-o"), QStringLiteral("no_detach"), QFile::decodeName(image)}, mnt);
        QVERIFY2(daemon.isMounted(), "ntfs-3g did not mount the image");
        renamesAndCopiesOn(mnt);
        copiesKeepTheirTime(mnt);
        recreatedFolderIsNotTheBatchsFolder(mnt);

        // ntfs-3g keeps sparse files but cannot say where their holes are: a file of
        // 256 MiB holding 8 KiB is copied onto this disk of 32 MiB all the same.
        const QByteArray sparse = mnt + "/sparse.raw";
        const int fd = ::open(sparse.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray data = randomBytes(8192);
        QCOMPARE(::pwrite(fd, data.constData(), data.size(), off_t{100} << 20),
                 ssize_t(data.size()));
        QCOMPARE(::ftruncate(fd, off_t{256} << 20), 0);
        ::close(fd);
        struct stat source {};
        QCOMPARE(::stat(sparse.constData(), &source), 0);
        QVERIFY(source.st_blocks * 512 < source.st_size);
        {
            LinuxFileOperations sparseFiles;
            QCOMPARE(sparseFiles.copyFile({mnt, "sparse.raw"}, "sparse copy.raw"),
                     CopyResult::Copied);
        }
        struct stat copy {};
        QCOMPARE(::stat((mnt + "/sparse copy.raw").constData(), &copy), 0);
        QCOMPARE(copy.st_size, off_t{256} << 20);
        QVERIFY(copy.st_blocks * 512 <= 1 << 20);
        QFile copied(QFile::decodeName(mnt + "/sparse copy.raw"));
        QVERIFY(copied.open(QIODevice::ReadOnly) && copied.seek(off_t{100} << 20));
        QCOMPARE(copied.read(data.size()), data);
        QVERIFY(copied.seek((off_t{100} << 20) - 4096));
        QCOMPARE(copied.read(4096), QByteArray(4096, '\0'));
        copied.close();
        QVERIFY(::unlink(sparse.constData()) == 0 &&
                ::unlink((mnt + "/sparse copy.raw").constData()) == 0);

        // An editor's save at the old name, before the layer looks at it again and after.
        for (const bool afterCheck : {false, true}) {
            QVERIFY(writeNewFile(mnt + "/c.jpg", "old version"));
            LinuxFileOperations files;
            const auto save = [&] {
                QVERIFY(writeNewFile(mnt + "/c.saving", "new version"));
                QCOMPARE(::rename((mnt + "/c.saving").constData(), (mnt + "/c.jpg").constData()),
                         0);
            };
            if (afterCheck)
                files.setAfterCheckHook(save);
            else
                files.setAfterLinkHook(save);
            QVERIFY(!files.renameFile({mnt, "c.jpg"}, "MPQ002.jpg"));
            QCOMPARE(readWholeFileAt(mnt + "/c.jpg"), QByteArray("new version"));
            QCOMPARE(QDir(QFile::decodeName(mnt))
                         .entryList({QStringLiteral("MPQ002.jpg"), QStringLiteral(".tavrel*")},
                                    QDir::Files | QDir::Hidden),
                     QStringList());
            QCOMPARE(::unlink((mnt + "/c.jpg").constData()), 0);
        }
    }

private:
    // Where names ignore case, mpq0041.jpg goes on with the series of the code MPQ.
    void seriesFollowsTheCaseRule(const QByteArray& mnt)
    {
        const QByteArray folder = mnt + "/series";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        for (const QByteArray name : {"mpq0041.jpg", "MPQ0007.JPG", "foto.jpg"})
            QVERIFY(writeNewFile(folder + '/' + name, name));
        const tavrel::engine::FolderSeries series =
            tavrel::engine::readFolderSeries(folder, u"MPQ");
        QCOMPARE(series.state, tavrel::engine::FolderSeries::State::Continues);
        QCOMPARE(series.next.text(), QStringLiteral("0042"));
        QCOMPARE(series.highest, QByteArray("mpq0041.jpg"));
    }

    // A batch of the folder's files, its inodes as the folder's read gives them (as the
    // window's list hands them on), its journal in the store.
    static void runBatchOn(const QByteArray& folder, const tavrel::engine::JournalStore& store)
    {
        tavrel::engine::BatchRequest request;
        request.start = startAt(u"000");
        request.initialCode = QStringLiteral("X");
        request.folder = folder;
        std::map<QByteArray, quint64> entries; // in the order of their names
        tavrel::platform::forEachFolderEntry(
            folder, [&](const char* name, tavrel::platform::EntryKind, quint64 inode) {
                entries[QByteArray(name)] = inode;
            });
        for (const auto& [name, inode] : entries) {
            request.names.push_back(name);
            request.inodes.push_back(inode);
        }
        const tavrel::engine::BatchSession session(store);
        tavrel::engine::PreparedBatch batch = session.prepare(request);
        session.run(batch);
    }

    // exFAT through FUSE makes its inode numbers up, so the journal records none: the undo
    // knows the batch's files by their size and times. A photo saved anew under a new name
    // after the batch stays there, and does not take the old name. (Its times are whole
    // seconds here: a save of the same size within the same second would not show.)
    void undoKnowsItsFilesWithoutInodes(const QByteArray& mnt)
    {
        const QByteArray folder = mnt + "/no-inodes";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(writeNewFile(folder + "/f1.jpg", "first photo"));
        QVERIFY(writeNewFile(folder + "/f2.jpg", "second photo"));
        TempFolder state;
        const tavrel::engine::JournalStore store(state.pathOf("tavrel"));
        runBatchOn(folder, store);
        const auto stored = store.latestFor(folder);
        QVERIFY(stored && stored->journal.steps.size() == 2);
        QVERIFY(!stored->journal.steps[1].inode && stored->journal.steps[1].renamedAs);
        QCOMPARE(stored->journal.steps[1].newName, QByteArray("X001.jpg"));
        QVERIFY(writeNewFile(folder + "/X001.saving", "the second photo, saved anew"));
        QCOMPARE(
            ::rename((folder + "/X001.saving").constData(), (folder + "/X001.jpg").constData()), 0);

        const tavrel::engine::BatchSession session(store);
        const std::optional<tavrel::engine::UndoTask> task = session.prepareUndo(folder);
        QVERIFY(task);
        const auto results = session.undo(*task).results;
        QCOMPARE(results.size(), size_t{2});
        QCOMPARE(results[0].outcome, tavrel::engine::UndoOutcome::NotBatchFile);
        QCOMPARE(results[1].outcome, tavrel::engine::UndoOutcome::Undone);
        QCOMPARE(readWholeFileAt(folder + "/X001.jpg"), QByteArray("the second photo, saved anew"));
        QCOMPARE(readWholeFileAt(folder + "/f1.jpg"), QByteArray("first photo"));
        QVERIFY(!QFile::exists(QFile::decodeName(folder + "/f2.jpg")));
    }

    // NTFS can give a folder made anew the record number of the one removed: the creation
    // time it keeps tells them apart, and the old folder's undo is not offered.
    void recreatedFolderIsNotTheBatchsFolder(const QByteArray& mnt)
    {
        const QByteArray folder = mnt + "/photos";
        const auto inodeOf = [&] {
            struct stat st {};
            return ::stat(folder.constData(), &st) == 0 ? st.st_ino : 0;
        };
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(writeNewFile(folder + "/a.jpg", "old a.jpg"));
        TempFolder state;
        const tavrel::engine::JournalStore store(state.pathOf("tavrel"));
        runBatchOn(folder, store);
        const tavrel::engine::BatchSession session(store);
        QVERIFY(session.hasUndoableBatch(folder));
        const ino_t old = inodeOf();
        bool sameNumber = false;
        for (int tries = 0; tries < 20 && !sameNumber; ++tries) {
            QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
            QCOMPARE(::mkdir(folder.constData(), 0755), 0);
            sameNumber = inodeOf() == old;
        }
        if (!sameNumber)
            qInfo("the new folder got another number: only the number told them apart");
        QVERIFY(writeNewFile(folder + "/X000.jpg", "new a.jpg"));
        QVERIFY(!session.hasUndoableBatch(folder));
        QCOMPARE(readWholeFileAt(folder + "/X000.jpg"), QByteArray("new a.jpg"));
        QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
    }

    // Where names ignore case, mpq001.TXT holds the name MPQ001.txt: the preview, the
    // batch played through in the simulated folder, and the batch on the disk agree.
    void previewFollowsTheCaseRule(const QByteArray& mnt)
    {
        const QByteArray folder = mnt + "/case";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        for (const QByteArray name : {"a.txt", "b.txt", "c.txt", "mpq001.TXT"})
            QVERIFY(writeNewFile(folder + '/' + name, name));
        tavrel::engine::BatchRequest request;
        request.start = startAt(u"000");
        request.initialCode = QStringLiteral("MPQ");
        request.folder = folder;
        request.names = {"a.txt", "b.txt", "c.txt"};
        const auto snapshot = tavrel::platform::takeFolderSnapshot(folder);
        QVERIFY(snapshot);
        LinuxFileOperations reader;
        const tavrel::engine::Preview preview = previewBatch(request, *snapshot, reader);
        tavrel::engine::SimulatedFolder simulated(*snapshot, reader);
        runRenameBatch(request, simulated);
        LinuxFileOperations real;
        const tavrel::engine::BatchReport done = runRenameBatch(request, real);

        QByteArray shown, made;
        for (const auto& file : preview.report.files)
            shown += file.oldName + '>' + file.newName + ' ';
        for (const auto& file : done.files)
            made += file.oldName + '>' + file.newName + ' ';
        QCOMPARE(shown, made);
        QCOMPARE(made, QByteArray("a.txt>MPQ000.txt b.txt>MPQ002.txt c.txt>MPQ003.txt "));
        std::vector<QByteArray> names = simulated.names();
        std::sort(names.begin(), names.end());
        QCOMPARE(names,
                 (std::vector<QByteArray>{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt", "mpq001.TXT"}));
        QCOMPARE(QDir(QFile::decodeName(folder)).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("MPQ000.txt"), QStringLiteral("MPQ002.txt"),
                              QStringLiteral("MPQ003.txt"), QStringLiteral("mpq001.TXT")}));
    }

    // A copy keeps its file's modification time, made alone or staged with others and
    // flushed at once, on file systems that stamp a file anew when its data is flushed.
    void copiesKeepTheirTime(const QByteArray& mnt)
    {
        QVERIFY(writeNewFile(mnt + "/old.jpg", randomBytes(300000)));
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, (mnt + "/old.jpg").constData(), times, 0), 0);
        LinuxFileOperations files;
        QCOMPARE(files.copyFile({mnt, "old.jpg"}, "alone.jpg"), CopyResult::Copied);
        std::optional<tavrel::platform::StagedCopy> staged =
            files.stageCopy({mnt, "old.jpg"}, "staged.jpg");
        QVERIFY(staged);
        QVERIFY(files.flushStaged(mnt));
        QCOMPARE(files.publishStaged(*staged, "staged.jpg"), CopyResult::Copied);
        for (const QByteArray name : {"alone.jpg", "staged.jpg"}) {
            struct stat st {};
            QCOMPARE(::stat((mnt + '/' + name).constData(), &st), 0);
            QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1000000000));
        }
        for (const QByteArray name : {"old.jpg", "alone.jpg", "staged.jpg"})
            QCOMPARE(::unlink((mnt + '/' + name).constData()), 0);
    }

    // Renames and copies in the root of a mounted file system: nothing held is replaced,
    // the free names are taken, and nothing of ours is left behind.
    void renamesAndCopiesOn(const QByteArray& mnt)
    {
        QVERIFY(writeNewFile(mnt + "/a.jpg", "first"));
        QVERIFY(writeNewFile(mnt + "/b.jpg", "second"));
        QVERIFY(writeNewFile(mnt + "/taken.jpg", "taken"));
        LinuxFileOperations files;
        QVERIFY(!files.renameFile({mnt, "a.jpg"}, "taken.jpg"));
        QCOMPARE(files.copyFile({mnt, "a.jpg"}, "taken.jpg"), CopyResult::DestinationTaken);
        QVERIFY(files.renameFile({mnt, "a.jpg"}, "MPQ000.jpg"));
        // The copy as it is once named is what its name then shows: the undo knows it by
        // that, change time included.
        PublishedCopy watcher;
        files.setCopyWatcher(&watcher);
        QCOMPARE(files.copyFile({mnt, "b.jpg"}, "MPQ001.jpg"), CopyResult::Copied);
        files.setCopyWatcher(nullptr);
        QVERIFY(watcher.named && watcher.named->changed);
        const auto named = files.identity({mnt, "MPQ001.jpg"});
        QVERIFY(named && tavrel::platform::sameFileUnchanged(*watcher.named, *named));

        QDir dir(QFile::decodeName(mnt));
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("MPQ000.jpg"), QStringLiteral("MPQ001.jpg"),
                              QStringLiteral("b.jpg"), QStringLiteral("taken.jpg")}));
        QCOMPARE(readWholeFileAt(mnt + "/MPQ000.jpg"), QByteArray("first"));
        QCOMPARE(readWholeFileAt(mnt + "/MPQ001.jpg"), QByteArray("second"));
        QCOMPARE(readWholeFileAt(mnt + "/b.jpg"), QByteArray("second"));
        QCOMPARE(readWholeFileAt(mnt + "/taken.jpg"), QByteArray("taken"));

        // Its undo moves it aside with the rename this file system has, finds it is the
        // copy, and removes it, leaving nothing of its own behind.
        const tavrel::engine::UndoPlan plan{
            mnt,
            true,
            {{0, "b.jpg", "MPQ001.jpg", true, watcher.named, std::nullopt, std::nullopt}},
            std::nullopt,
            {},
            {},
            {}};
        const auto undone = tavrel::engine::undoBatch(plan, files);
        QCOMPARE(undone.size(), size_t{1});
        QCOMPARE(undone[0].outcome, tavrel::engine::UndoOutcome::Undone);
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("MPQ000.jpg"), QStringLiteral("b.jpg"),
                              QStringLiteral("taken.jpg")}));
    }
};

int main(int argc, char** argv)
{
    // Before any thread exists: a process with threads cannot take a namespace of its own.
    g_namespaceProblem = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestRealFileSystems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_real_file_systems.moc"
