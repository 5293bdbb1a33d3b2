// The batch where files fail or the user stops it, on real file systems: a disk that
// fills up, a read-only mount, an immutable file, a cancel half-way, a killed process.
#include "batch_fixture.h"
#include "engine/batch_form.h"
#include "engine/companion_groups.h"
#include "engine/rename_batch.h"
#include "killed_child.h"
#include "platform/files/linux_file_operations.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"
#include "texts/end_reports.h"

#include <QTest>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::LinuxFileOperations;
using tavrel::texts::endReport;
using Names = std::vector<QByteArray>;
using Outcomes = std::vector<FileOutcome>;

namespace {

BatchRequest requestFor(const QByteArray& folder, Names listed, bool copy = false)
{
    BatchRequest request;
    request.start = startAt(u"000");
    request.initialCode = u"MPQ"_s;
    request.copyMode = copy;
    request.folder = folder;
    request.names = std::move(listed);
    return request;
}

Outcomes outcomesOf(const BatchReport& report)
{
    Outcomes result;
    for (const FileReport& file : report.files)
        result.push_back(file.outcome);
    return result;
}

// Every file's content, sorted: a batch that loses or doubles nothing keeps this as it
// was, whatever the names.
std::vector<QByteArray> contents(const TempFolder& folder)
{
    std::vector<QByteArray> result;
    for (const QByteArray& name : folder.names())
        result.push_back(folder.content(name));
    std::sort(result.begin(), result.end());
    return result;
}

// Stops the batch once a given number of files is done, or once a copy has written a
// given number of bytes.
class StopAt final : public BatchControl {
public:
    int filesDone = -1;
    qint64 bytesDone = -1;
    bool cancelRequested() override { return m_stop; }
    void progressed(const BatchProgress& progress) override
    {
        if ((filesDone >= 0 && progress.filesDone >= filesDone) ||
            (bytesDone >= 0 && progress.bytesDone >= bytesDone))
            m_stop = true;
    }

private:
    bool m_stop = false;
};

bool setImmutable(const QByteArray& path, bool on)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

} // namespace

class TestBatchFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_mountsRefused = enterPrivateMountNamespace(); }

    // A copy batch onto a small disk: what fits is copied whole, the rest is reported
    // as not copied for lack of space, and neither a partial copy nor its space stays.
    void copyOntoADiskThatFillsUp()
    {
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a small tmpfs: "_s + m_mountsRefused));
        TempFolder folder;
        ScratchMount disk("tavrel-test", folder.path(), "tmpfs", "size=2m,mode=0755");
        QVERIFY2(disk.isMounted(), qPrintable(disk.errorString()));
        const Names listed{"a.bin", "b.bin", "c.bin", "d.bin"};
        for (const QByteArray& name : listed)
            QVERIFY(folder.addFile(name, QByteArray(400 * 1024, name[0])));
        const auto before = contents(folder);

        LinuxFileOperations files;
        const BatchReport report = runRenameBatch(requestFor(folder.path(), listed, true), files);

        QCOMPARE(report.end, BatchEnd::Completed);
        QCOMPARE(outcomesOf(report), (Outcomes{FileOutcome::Copied, FileOutcome::Failed,
                                               FileOutcome::Failed, FileOutcome::Failed}));
        QCOMPARE(report.files[1].error, ENOSPC);
        QCOMPARE(folder.names(), (Names{"MPQ000.bin", "a.bin", "b.bin", "c.bin", "d.bin"}));
        QCOMPARE(folder.content("MPQ000.bin"), folder.content("a.bin"));
        auto expected = before;
        expected.push_back(folder.content("a.bin"));
        std::sort(expected.begin(), expected.end());
        QCOMPARE(contents(folder), expected);
        // The abandoned copies gave their space back.
        struct statvfs fs {};
        QCOMPARE(::statvfs(folder.path().constData(), &fs), 0);
        QVERIFY2(fs.f_bfree * fs.f_frsize >= 24 * 1024, "space of a failed copy is still used");

        const auto message = endReport(report, true);
        QVERIFY(message);
        QCOMPARE(message->text, QString::fromUtf8("3 de 4 arquivos não foram copiados.\n"
                                                  "b.bin: disco cheio\nc.bin: disco cheio\n"
                                                  "d.bin: disco cheio"));
        QCOMPARE(message->details, QString::fromUtf8("b.bin: disco cheio\nc.bin: disco cheio\n"
                                                     "d.bin: disco cheio"));
    }

    // Files the system refuses to rename are reported with the reason, and the batch
    // goes on with the others.
    void refusedRenamesAreReported_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only mount")
            << u"read-only mount"_s << u"sistema de arquivos somente leitura"_s;
        QTest::newRow("immutable file")
            << u"immutable file"_s << u"operação não permitida (arquivo imutável ou protegido)"_s;
    }
    void refusedRenamesAreReported()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs mounts of its own: "_s + m_mountsRefused));
        TempFolder folder;
        // A tmpfs of our own, so that the immutable flag works whatever /tmp is.
        ScratchMount disk("tavrel-test", folder.path(), "tmpfs", "size=1m");
        QVERIFY2(disk.isMounted(), qPrintable(disk.errorString()));
        QVERIFY(folder.addFile("a.txt", "a") && folder.addFile("b.txt", "b"));
        std::optional<ScratchMount> readOnly;
        struct Immutable {
            QByteArray path;
            ~Immutable()
            {
                if (!path.isEmpty())
                    setImmutable(path, false);
            }
        } immutable;
        QByteArray batchFolder = folder.path();
        Outcomes expected{FileOutcome::Failed, FileOutcome::Failed};
        int error = EROFS;
        if (refusal == u"read-only mount"_s) {
            QVERIFY(folder.addFolder("view"));
            batchFolder = folder.pathOf("view");
            readOnly.emplace(folder.path(), batchFolder, nullptr, QByteArray(), MS_BIND);
            QVERIFY2(readOnly->isMounted(), qPrintable(readOnly->errorString()));
            QVERIFY2(::mount(nullptr, batchFolder.constData(), nullptr,
                             MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0,
                     strerror(errno));
        } else {
            if (!setImmutable(folder.pathOf("a.txt"), true))
                QSKIP("the file system here has no immutable flag");
            immutable.path = folder.pathOf("a.txt");
            expected = {FileOutcome::Failed, FileOutcome::Renamed};
            error = EPERM;
        }

        LinuxFileOperations files;
        const BatchReport report =
            runRenameBatch(requestFor(batchFolder, {"a.txt", "b.txt"}), files);

        QCOMPARE(report.end, BatchEnd::Completed);
        QCOMPARE(outcomesOf(report), expected);
        QCOMPARE(report.files[0].error, error);
        QCOMPARE(folder.content("a.txt"), QByteArray("a"));
        const auto message = endReport(report, false);
        QVERIFY(message);
        const auto failed = std::count(expected.begin(), expected.end(), FileOutcome::Failed);
        QVERIFY2(
            message->text.startsWith(QString::number(failed) +
                                     QString::fromUtf8(" de 2 arquivos não foram renomeados.\n")),
            qPrintable(message->text));
        QVERIFY2(message->text.contains(u"a.txt: "_s + reason), qPrintable(message->text));
    }

    // A companion the system will not rename (a file mounted over its entry) fails alone:
    // the rest of its group keeps the number, and the end report names it with its group.
    void companionThatCannotBeRenamed()
    {
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs mounts of its own: "_s + m_mountsRefused));
        TempFolder folder, elsewhere;
        for (const QByteArray name :
             {"IMG_0412.JPG", "IMG_0412.CR2", "IMG_0412.xmp", "IMG_0413.JPG"})
            QVERIFY(folder.addFile(name, "content of " + name));
        QVERIFY(elsewhere.addFile("pinned", "pinned"));
        ScratchMount pin(elsewhere.pathOf("pinned"), folder.pathOf("IMG_0412.xmp"), nullptr, {},
                         MS_BIND);
        QVERIFY2(pin.isMounted(), qPrintable(pin.errorString()));

        const auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        const CompanionKeys keys(*listing);
        BatchForm form;
        form.pattern = u"*.JPG"_s;
        form.companions = true;
        const BatchRequest request = *form.request(
            folder.path(), findFiles(listing, FilePattern(form.pattern), {}, {}, &keys));
        LinuxFileOperations files;
        const BatchReport report = runRenameBatch(request, files);

        QCOMPARE(outcomesOf(report), (Outcomes{FileOutcome::Renamed, FileOutcome::Renamed,
                                               FileOutcome::Failed, FileOutcome::Renamed}));
        QCOMPARE(report.files[2].oldName, QByteArray("IMG_0412.xmp"));
        QCOMPARE(report.files[2].error, EBUSY);
        QCOMPARE(folder.content("MPQ000.CR2"), QByteArray("content of IMG_0412.CR2"));
        QCOMPARE(folder.content("MPQ001.JPG"), QByteArray("content of IMG_0413.JPG"));
        const auto message = endReport(report, false);
        QVERIFY(message);
        QCOMPARE(message->details, u"IMG_0412.xmp: arquivo em uso (grupo MPQ000)"_s);
    }

    // Stopped between files, a rename batch leaves each file once, under its old name or
    // its new one, with its content.
    void cancelRenameBatch()
    {
        TempFolder folder;
        Names listed;
        for (char c = 'a'; c <= 'h'; ++c) {
            listed.push_back(QByteArray(1, c) + ".txt");
            QVERIFY(folder.addFile(listed.back(), "content of " + listed.back()));
        }
        const auto before = contents(folder);
        StopAt stop;
        stop.filesDone = 3;
        LinuxFileOperations files;
        const BatchReport report = runRenameBatch(requestFor(folder.path(), listed), files, &stop);

        QCOMPARE(report.end, BatchEnd::Cancelled);
        Outcomes expected(3, FileOutcome::Renamed);
        expected.resize(8, FileOutcome::NotDone);
        QCOMPARE(outcomesOf(report), expected);
        QCOMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "d.txt", "e.txt",
                                        "f.txt", "g.txt", "h.txt"}));
        QCOMPARE(contents(folder), before);
        // The user's own stop is no failure to report.
        QVERIFY(!endReport(report, false));
    }

    // Stopped in the middle of copying a large file, a copy batch abandons that copy
    // whole: what shows is the originals and the complete copies made before.
    void cancelCopyBatchInTheMiddleOfAFile_data()
    {
        QTest::addColumn<bool>("unnamedTemporary");
        QTest::newRow("unnamed temporary") << true;
        QTest::newRow("named temporary") << false;
    }
    void cancelCopyBatchInTheMiddleOfAFile()
    {
        QFETCH(bool, unnamedTemporary);
        constexpr qint64 kSize = 20 << 20; // several steps of a copy
        TempFolder folder;
        const Names listed{"a.bin", "b.bin", "c.bin"};
        for (const QByteArray& name : listed)
            QVERIFY(folder.addFile(name, QByteArray(kSize, name[0])));
        StopAt stop;
        stop.bytesDone = kSize + 1;
        LinuxFileOperations::Features features;
        features.unnamedTemporary = unnamedTemporary;
        LinuxFileOperations files(features);
        const BatchReport report =
            runRenameBatch(requestFor(folder.path(), listed, true), files, &stop);

        QCOMPARE(report.end, BatchEnd::Cancelled);
        QCOMPARE(outcomesOf(report),
                 (Outcomes{FileOutcome::Copied, FileOutcome::NotDone, FileOutcome::NotDone}));
        QCOMPARE(folder.names(), (Names{"MPQ000.bin", "a.bin", "b.bin", "c.bin"}));
        QCOMPARE(folder.content("MPQ000.bin"), QByteArray(kSize, 'a'));
        QCOMPARE(folder.content("b.bin"), QByteArray(kSize, 'b'));
    }

    // Killed in the middle of a rename batch, the program leaves every write-protected
    // file write-protected, and every file once.
    void killedBatchLeavesReadOnlyFilesReadOnly()
    {
        TempFolder folder;
        Names listed;
        for (char c = 'a'; c <= 'f'; ++c) {
            listed.push_back(QByteArray(1, c) + ".txt");
            QVERIFY(folder.addFile(listed.back(), "content of " + listed.back(), 0444));
        }
        const auto before = contents(folder);
        // Halfway, at the fourth rename.
        QVERIFY(runChildAndKillAt([&](const std::function<void()>& killHere) {
            LinuxFileOperations real;
            FaultyFiles files(real);
            int seen = 0;
            files.beforeOperation = [&](const QByteArray&) {
                if (++seen == 4)
                    killHere();
            };
            runRenameBatch(requestFor(folder.path(), listed), files);
        }));

        QCOMPARE(folder.names(),
                 (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "d.txt", "e.txt", "f.txt"}));
        for (const QByteArray& name : folder.names())
            QCOMPARE(folder.mode(name), mode_t(0444));
        QCOMPARE(contents(folder), before);
    }

private:
    QString m_mountsRefused;
};

QTEST_GUILESS_MAIN(TestBatchFailures)
#include "tst_batch_failures.moc"
