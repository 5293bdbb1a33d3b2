// The rename batch on real temporary folders, from a request of plain values.
#include "batch_fixture.h"
#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "platform/files/linux_file_operations.h"
#include "start_at.h"
#include "temp_folder.h"

#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::LinuxFileOperations;
using Names = std::vector<QByteArray>;

namespace {

BatchRequest requestFor(const QByteArray& folder, std::vector<QByteArray> listed)
{
    BatchRequest request;
    request.start = startAt(u"000");
    request.initialCode = u"MPQ"_s;
    request.customExtension = u"MPQ"_s;
    request.folder = folder;
    request.names = std::move(listed);
    return request;
}

struct Fixture {
    TempFolder folder;
    BatchRequest request;
    BatchReport report;

    explicit Fixture(std::vector<QByteArray> listed)
        : request(requestFor(folder.path(), std::move(listed)))
    {
    }
    bool addListed(int mode = 0644)
    {
        for (const QByteArray& name : request.names) {
            if (!folder.addFile(name, "content of " + name, mode))
                return false;
        }
        return true;
    }
    void run()
    {
        LinuxFileOperations files;
        report = runRenameBatch(request, files);
    }
    void run(tavrel::platform::FileOperations& files) { report = runRenameBatch(request, files); }
    std::vector<FileOutcome> outcomes() const
    {
        std::vector<FileOutcome> result;
        for (const FileReport& file : report.files)
            result.push_back(file.outcome);
        return result;
    }
};

using Outcomes = std::vector<FileOutcome>;

} // namespace

class TestRenameBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renamesEveryListedFileInOrder_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Names>("expected");
        QTest::newRow("own extensions")
            << false << QString() << Names{"MPQ000.doc", "MPQ001.jpg", "MPQ002"};
        QTest::newRow("custom extension")
            << true << u"txt"_s << Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"};
        QTest::newRow("empty custom extension")
            << true << QString() << Names{"MPQ000.", "MPQ001.", "MPQ002."};
    }
    void renamesEveryListedFileInOrder()
    {
        QFETCH(bool, custom);
        QFETCH(QString, extension);
        QFETCH(Names, expected);
        Fixture f({"carta.doc", "foto.final.jpg", "leiame"});
        QVERIFY(f.addListed());
        f.request.customExtensionChosen = custom;
        f.request.customExtension = extension;
        f.run();
        QCOMPARE(f.folder.names(), expected);
        QCOMPARE(f.folder.content(expected[1]), QByteArray("content of foto.final.jpg"));
        QCOMPARE(f.report.end, BatchEnd::Completed);
        QCOMPARE(f.report.rememberedBits, std::optional<int>(0));
        QCOMPARE(f.outcomes(), Outcomes(3, FileOutcome::Renamed));
    }

    // A folder text that already ends in the separator, as a root folder's does.
    void folderTextEndingInSeparator()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.addListed());
        f.request.folder += '/';
        f.run();
        QCOMPARE(f.folder.names(), Names{"MPQ000.txt"});
    }

    // A file whose new name is its own keeps it and takes the number: the same batch
    // run again changes nothing, and a file named so among others is not renumbered.
    void ownNameIsNoTakenName_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rename") << false;
        QTest::newRow("copy") << true;
    }
    void ownNameIsNoTakenName()
    {
        QFETCH(bool, copy);
        Fixture f({"a.txt", "MPQ001.txt", "b.txt"});
        QVERIFY(f.addListed());
        f.request.copyMode = copy;
        f.run();
        QCOMPARE(f.outcomes(), (Outcomes{copy ? FileOutcome::Copied : FileOutcome::Renamed,
                                         FileOutcome::AlreadyNamed,
                                         copy ? FileOutcome::Copied : FileOutcome::Renamed}));
        QCOMPARE(f.report.files[1].takenNumbers, 0);
        QCOMPARE(f.report.finalCounter, 3);
        const Names once = copy ? Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "a.txt", "b.txt"}
                                : Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"};
        QCOMPARE(f.folder.names(), once);
        QCOMPARE(f.folder.content("MPQ001.txt"), QByteArray("content of MPQ001.txt"));

        // The same fields again, on the files as they are named now.
        f.request.names = {"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"};
        f.request.inodes.clear();
        f.run();
        QCOMPARE(f.outcomes(), Outcomes(3, FileOutcome::AlreadyNamed));
        QCOMPARE(f.folder.names(), once);
        QCOMPARE(f.folder.content("MPQ002.txt"), QByteArray("content of b.txt"));
    }

    void refusedCapacityTouchesNothing()
    {
        Fixture f({"a.txt", "b.txt"});
        QVERIFY(f.addListed());
        f.request.start = startAt(u"8");
        f.run();
        QCOMPARE(f.folder.names(), (Names{"a.txt", "b.txt"}));
        QCOMPARE(f.report.end, BatchEnd::CapacityRefused);
        QCOMPARE(f.outcomes(), Outcomes(2, FileOutcome::NotDone));
    }

    void emptyListCompletes()
    {
        Fixture f({});
        QVERIFY(f.folder.addFile("x.txt"));
        f.run();
        QCOMPARE(f.folder.names(), Names{"x.txt"});
        QCOMPARE(f.report.end, BatchEnd::Completed);
    }

    // Taken names use up their numbers; the counter widens from 99 to 100 and stays wide.
    void takenNamesWidenTheCounter()
    {
        Fixture f({"a.txt", "b.txt", "c.txt"});
        QVERIFY(f.addListed());
        for (const char* taken : {"MPQ97.txt", "MPQ98.txt", "MPQ99.txt"})
            QVERIFY(f.folder.addFile(taken, "taken"));
        f.request.start = startAt(u"96");
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ100.txt", "MPQ101.txt", "MPQ96.txt", "MPQ97.txt",
                                          "MPQ98.txt", "MPQ99.txt"}));
        QCOMPARE(f.folder.content("MPQ100.txt"), QByteArray("content of b.txt"));
        QCOMPARE(f.folder.content("MPQ97.txt"), QByteArray("taken"));
    }

    // Its own name is no other file's: it keeps it, where it once moved on to MPQ001.
    void fileAlreadyBearingItsNewName()
    {
        Fixture f({"MPQ000.txt", "zeta.txt"});
        QVERIFY(f.addListed());
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt"}));
        QCOMPARE(f.folder.content("MPQ000.txt"), QByteArray("content of MPQ000.txt"));
        QCOMPARE(f.folder.content("MPQ001.txt"), QByteArray("content of zeta.txt"));
    }

    void takenNameOutsideTheList()
    {
        Fixture f({"a.txt", "b.txt"});
        QVERIFY(f.addListed());
        QVERIFY(f.folder.addFile("MPQ000.txt", "not listed"));
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"}));
        QCOMPARE(f.folder.content("MPQ000.txt"), QByteArray("not listed"));
        QCOMPARE(f.folder.content("MPQ002.txt"), QByteArray("content of b.txt"));
    }

    // The tag keeps the bits from before the batch across attempts, and the file ends
    // with them under the next free name.
    void readOnlyFileKeepsItsBitsUnderTheNextName()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.addListed(0444));
        QVERIFY(f.folder.addFile("MPQ000.txt", "taken", 0640));
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt"}));
        QCOMPARE(f.folder.mode("MPQ001.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("MPQ000.txt"), mode_t(0640));
        QCOMPARE(f.report.rememberedBits, std::optional<int>(1));
    }

    // The rename leaves the mode alone: a write-protected file is never made writable,
    // not even for a moment, so a batch killed half-way leaves it protected.
    void renameNeverTouchesTheMode()
    {
        Fixture f({"a.txt", "b.txt"});
        QVERIFY(f.addListed(0444));
        LinuxFileOperations real;
        FaultyFiles files(real);
        QList<mode_t> modesSeen;
        files.beforeOperation = [&](const QByteArray& name) { modesSeen << f.folder.mode(name); };
        f.run(files);
        QCOMPARE(modesSeen, (QList<mode_t>{0444, 0444}));
        QCOMPARE(f.folder.mode("MPQ000.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("MPQ001.txt"), mode_t(0444));
    }

    // The tag gets the bits of the last file reached; one that is gone counts not, and a
    // renamed hidden file still reads hidden.
    void tagHoldsTheBitsOfTheLastFileRead_data()
    {
        QTest::addColumn<Names>("listed");
        QTest::addColumn<int>("bits");
        QTest::newRow("last one gone") << Names{".oculto", "b.txt", "c.txt"} << 1;
        QTest::newRow("hidden last") << Names{"b.txt", ".oculto", "c.txt"} << 2;
        QTest::newRow("all gone") << Names{"c.txt", "d.txt"} << -1;
    }
    void tagHoldsTheBitsOfTheLastFileRead()
    {
        QFETCH(Names, listed);
        QFETCH(int, bits);
        Fixture f(listed);
        QVERIFY(f.folder.addFile(".oculto", "x", 0600));
        QVERIFY(f.folder.addFile("b.txt", "x", 0444));
        f.run();
        QCOMPARE(f.report.rememberedBits, bits < 0 ? std::nullopt : std::optional<int>(bits));
        QCOMPARE(f.report.end, BatchEnd::Completed);
        if (bits > 0)
            QCOMPARE(f.folder.mode(bits == 1 ? "MPQ001.txt" : "MPQ000.txt"), mode_t(0444));
    }

    // Entries the look-up does not see, or short names, make the rename fail: the file
    // keeps its name and its bits, the entry stays, and the number is used up.
    void refusedDestinations_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("blocker");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("secondName");
        QTest::newRow("short name")
            << QString() << u"0"_s << QByteArray("0.t") << QByteArray("file") << QByteArray("1.t");
        QTest::newRow("hidden file") << u".M"_s << u"000"_s << QByteArray(".M000.t")
                                     << QByteArray("file") << QByteArray(".M001.t");
        QTest::newRow("folder") << u"M"_s << u"000"_s << QByteArray("M000.t")
                                << QByteArray("folder") << QByteArray("M001.t");
        QTest::newRow("dangling link") << u"M"_s << u"000"_s << QByteArray("M000.t")
                                       << QByteArray("dangling") << QByteArray("M001.t");
        QTest::newRow("link to a file") << u"M"_s << u"000"_s << QByteArray("M000.t")
                                        << QByteArray("link") << QByteArray("M001.t");
    }
    void refusedDestinations()
    {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QByteArray, blocker);
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, secondName);
        Fixture f({"a.t", "b.t"});
        QVERIFY(f.addListed(0444));
        if (kind == "file")
            QVERIFY(f.folder.addFile(blocker, "blocker"));
        else if (kind == "folder")
            QVERIFY(f.folder.addFolder(blocker));
        else if (kind == "dangling")
            QVERIFY(f.folder.addSymlink(blocker, "nowhere"));
        else
            QVERIFY(f.folder.addSymlink(blocker, "b.t"));
        f.request.initialCode = code;
        f.request.start = startAt(start);
        f.request.names.push_back("c.t"); // listed, but gone before the batch
        f.run();
        Names expected{"a.t", blocker, secondName};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(f.folder.names(), expected);
        QCOMPARE(f.folder.mode("a.t"), mode_t(0444));
        QCOMPARE(f.folder.mode(secondName), mode_t(0444));
        if (kind == "file")
            QCOMPARE(f.folder.content(blocker), QByteArray("blocker"));
        QCOMPARE(f.report.end, BatchEnd::Completed);
        // The held name is the designed, silent case; the vanished file is an error.
        QCOMPARE(f.outcomes(),
                 (Outcomes{FileOutcome::KeptName, FileOutcome::Renamed, FileOutcome::Failed}));
        QCOMPARE(f.report.files[2].error, ENOENT);
    }

    // A listed symbolic link is renamed itself, dangling or not; what it leads to keeps
    // its name and its bits.
    void linksAreRenamedThemselves()
    {
        Fixture f({"a.txt", "b.txt"});
        QVERIFY(f.folder.addFile("alvo.dat", "target", 0444));
        QVERIFY(f.folder.addSymlink("a.txt", "alvo.dat"));
        QVERIFY(f.folder.addSymlink("b.txt", "nowhere"));
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "alvo.dat"}));
        char target[64] = {};
        QVERIFY(::readlink(f.folder.pathOf("MPQ000.txt").constData(), target, sizeof target - 1) >
                0);
        QCOMPARE(QByteArray(target), QByteArray("alvo.dat"));
        QCOMPARE(f.folder.mode("alvo.dat"), mode_t(0444));
        QCOMPARE(f.folder.content("alvo.dat"), QByteArray("target"));
        QCOMPARE(f.report.rememberedBits, std::optional<int>(0));
    }

    void namesNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("extension");
        QTest::newRow("code into the parent") << u"../"_s << QString();
        QTest::newRow("code into a subfolder") << u"sub/"_s << QString();
        QTest::newRow("custom extension with a slash") << u"M"_s << u"/x"_s;
        QTest::newRow("code with a NUL") << QString(QChar(0)) << QString();
    }
    void namesNeverLeaveTheFolder()
    {
        QFETCH(QString, code);
        QFETCH(QString, extension);
        TempFolder outer;
        QVERIFY(outer.addFolder("work"));
        QVERIFY(outer.addFolder("work/sub"));
        QVERIFY(outer.addFile("work/a.txt", "a", 0444));
        BatchRequest request = requestFor(outer.pathOf("work"), {"a.txt"});
        request.initialCode = code;
        request.customExtensionChosen = !extension.isEmpty();
        request.customExtension = extension;
        for (const bool copy : {false, true}) {
            request.copyMode = copy;
            LinuxFileOperations files;
            const BatchReport report = runRenameBatch(request, files);
            QCOMPARE(report.end, BatchEnd::Completed);
            QCOMPARE(report.files[0].outcome, FileOutcome::Failed);
        }
        QCOMPARE(outer.names(), Names{"work"});
        QCOMPARE(outer.mode("work/a.txt"), mode_t(0444));
        QCOMPARE(QDir(QFile::decodeName(request.folder))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{u"a.txt"_s, u"sub"_s}));
        QVERIFY(QDir(QFile::decodeName(request.folder + "/sub")).isEmpty());
    }

    void namesThatAreNotUtf8_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rename") << false;
        QTest::newRow("copy") << true;
    }
    void namesThatAreNotUtf8()
    {
        QFETCH(bool, copy);
        Fixture f({"caf\xe9.txt", "x.\xff\xfe"});
        QVERIFY(f.addListed());
        f.request.copyMode = copy;
        f.run();
        Names expected{"MPQ000.txt", "MPQ001.\xff\xfe"};
        if (copy)
            expected.insert(expected.end(), {"caf\xe9.txt", "x.\xff\xfe"});
        QCOMPARE(f.folder.names(), expected);
        QCOMPARE(f.folder.content("MPQ001.\xff\xfe"), QByteArray("content of x.\xff\xfe"));
    }

    // Copies appear beside the files, which keep their names, bits and times; a name held
    // by anything counts as taken; every item uses up one number.
    void copyMode()
    {
        Fixture f({"a.txt", "b.txt", "c.txt"});
        QVERIFY(f.folder.addFile("a.txt", "a", 0444));
        QVERIFY(f.folder.addFile("b.txt", "b", 0640));
        QVERIFY(f.folder.addFile("c.txt", "c", 0644));
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, f.folder.pathOf("b.txt").constData(), times, 0), 0);
        QVERIFY(f.folder.addFile("MPQ001.txt", "old"));
        QVERIFY(f.folder.addFolder("MPQ002.txt"));
        f.request.copyMode = true;
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "MPQ003.txt",
                                          "MPQ004.txt", "a.txt", "b.txt", "c.txt"}));
        QCOMPARE(f.folder.content("MPQ000.txt"), QByteArray("a"));
        QCOMPARE(f.folder.content("MPQ001.txt"), QByteArray("old"));
        QCOMPARE(f.folder.content("MPQ003.txt"), QByteArray("b"));
        QCOMPARE(f.folder.content("MPQ004.txt"), QByteArray("c"));
        QCOMPARE(f.folder.mode("MPQ000.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("a.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("MPQ003.txt"), mode_t(0640));
        struct stat st {};
        QCOMPARE(::stat(f.folder.pathOf("MPQ003.txt").constData(), &st), 0);
        QCOMPARE(st.st_mtim.tv_sec, times[1].tv_sec);
        QCOMPARE(::stat(f.folder.pathOf("b.txt").constData(), &st), 0);
        QCOMPARE(st.st_mtim.tv_sec, times[1].tv_sec);
        // Copy mode reads no bits: the tag keeps what it held.
        QCOMPARE(f.report.rememberedBits, std::nullopt);
        QCOMPARE(f.report.end, BatchEnd::Completed);
        QCOMPARE(f.outcomes(),
                 (Outcomes{FileOutcome::Copied, FileOutcome::Copied, FileOutcome::Copied}));
        QCOMPARE(f.report.files[1].takenNumbers, 2);
    }

    // A copy that stops half-way (the file size limit stands in for a full disk) leaves
    // nothing, uses up its number, and the batch goes on.
    void copyFailingPartWay()
    {
        Fixture f({"big.bin", "small.txt"});
        QVERIFY(f.folder.addFile("big.bin", QByteArray(100000, 'b')));
        QVERIFY(f.folder.addFile("small.txt", "s"));
        f.request.copyMode = true;
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = 32768;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        f.run();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        QCOMPARE(f.folder.names(), (Names{"MPQ001.txt", "big.bin", "small.txt"}));
        QCOMPARE(f.report.end, BatchEnd::Completed);
        QCOMPARE(f.outcomes(), (Outcomes{FileOutcome::Failed, FileOutcome::Copied}));
        QCOMPARE(f.report.files[0].error, EFBIG);
    }

    // A folder that cannot be looked into fails the look-up for every number: the first
    // such failure ends the batch, instead of running the counter up to the overflow stop.
    // The files done before stay done, and the list is read afresh.
    void failingLookupEndsTheBatch()
    {
        Fixture f({"a.txt", "b.txt", "c.txt"});
        QVERIFY(f.addListed());
        QVERIFY(f.folder.addFolder("MPQ001.txt"));
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.failingLookups.insert("MPQ001.txt");
        f.run(files);
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "b.txt", "c.txt"}));
        QCOMPARE(f.report.end, BatchEnd::LookupFailed);
        QCOMPARE(f.outcomes(),
                 (Outcomes{FileOutcome::Renamed, FileOutcome::Failed, FileOutcome::NotDone}));
        QCOMPARE(f.report.files[1].error, EACCES);
    }

    // Names taken for every number from 99991 on run the counter past 999999: the overflow
    // stop. Files done before keep their new names; the file at the stop keeps its name
    // and its bits; the rest are untouched and nothing is relisted.
    void overflowStopsTheBatch()
    {
        Fixture f({"a.txt", "locked.txt", "z.txt"});
        QVERIFY(f.folder.addFile("a.txt", "a"));
        QVERIFY(f.folder.addFile("locked.txt", "l", 0444));
        QVERIFY(f.folder.addFile("z.txt", "z", 0444));
        f.request.start = startAt(u"99990");
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.nameTaken = [](const QByteArray& name) {
            return name.startsWith("MPQ") && name.mid(3, name.indexOf('.') - 3).toInt() > 99990;
        };
        f.run(files);
        QCOMPARE(f.folder.names(), (Names{"MPQ99990.txt", "locked.txt", "z.txt"}));
        QCOMPARE(f.folder.mode("locked.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("z.txt"), mode_t(0444));
        QCOMPARE(f.report.rememberedBits, std::optional<int>(1));
        QCOMPARE(f.report.end, BatchEnd::Overflow);
        QCOMPARE(f.outcomes(),
                 (Outcomes{FileOutcome::Renamed, FileOutcome::NotDone, FileOutcome::NotDone}));
    }

    // A file that skips taken numbers up to the overflow stop moves the progress as it
    // goes: the numbers skipped so far are reported, growing, while no file is done.
    void skippingReportsProgress()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.folder.addFile("a.txt", "a"));
        f.request.start = startAt(u"99990");
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.nameTaken = [](const QByteArray& name) { return name.startsWith("MPQ"); };
        struct Recorder final : tavrel::engine::BatchControl {
            std::vector<qint64> skipped;
            bool cancelRequested() override { return false; }
            void progressed(const tavrel::engine::BatchProgress& progress) override
            {
                if (progress.filesDone == 0 && progress.numbersSkipped > 0)
                    skipped.push_back(progress.numbersSkipped);
            }
        } recorder;
        f.report = tavrel::engine::runRenameBatch(f.request, files, &recorder);
        QCOMPARE(f.report.end, BatchEnd::Overflow);
        // 99990 to 999999 are all taken: some 900,000 numbers, reported every 1,024.
        QVERIFY2(recorder.skipped.size() > 800,
                 qPrintable(QString::number(recorder.skipped.size())));
        QVERIFY(std::is_sorted(recorder.skipped.begin(), recorder.skipped.end()));
        QVERIFY(recorder.skipped.back() > 800'000);
    }
};

QTEST_GUILESS_MAIN(TestRenameBatch)
#include "tst_rename_batch.moc"
