// The rename batch on real temporary folders, through a stand-in window.
#include "batch_fixture.h"
#include "linux_file_operations.h"
#include "name_scheme.h"
#include "rename_batch.h"
#include "temp_folder.h"

#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::LinuxFileOperations;
using Names = std::vector<QByteArray>;

namespace {

const QString kCapacityMessage = QString::fromUtf8(
    "message: Não há espaço numérico no código para a conversão.\nAumente o número de casas "
    "do contador para que eu possa renomear os arquivos.");
const QString kOverflowMessage = QString::fromUtf8(
    "message: Erro nos códigos dos arquivos.\nEscolha nova faixa para renomeação.");
const QStringList kFullBatch{u"lock"_s, u"relist"_s, u"unlock"_s};

struct Fixture {
    TempFolder folder;
    FakeWindow window;

    explicit Fixture(std::vector<QByteArray> listed)
    {
        window.folderPath = folder.path();
        window.list = std::move(listed);
    }
    bool addListed(int mode = 0644)
    {
        for (const QByteArray& name : window.list) {
            if (!folder.addFile(name, "content of " + name, mode))
                return false;
        }
        return true;
    }
    void run()
    {
        LinuxFileOperations files;
        runRenameBatch(window, files);
    }
    void run(tavrel::platform::FileOperations& files) { runRenameBatch(window, files); }
};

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
        f.window.custom = custom;
        f.window.extension = extension;
        f.run();
        QCOMPARE(f.folder.names(), expected);
        QCOMPARE(f.folder.content(expected[1]), QByteArray("content of foto.final.jpg"));
        QCOMPARE(f.window.events, kFullBatch);
        QCOMPARE(f.window.tagText, u"0"_s);
    }

    // A folder text that already ends in the separator, as a root folder's does.
    void folderTextEndingInSeparator()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.addListed());
        f.window.folderPath += '/';
        f.run();
        QCOMPARE(f.folder.names(), Names{"MPQ000.txt"});
    }

    void emptyStartTextBecomes000()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.addListed());
        f.window.start.clear();
        f.run();
        QCOMPARE(f.window.start, u"000"_s);
        QCOMPARE(f.folder.names(), Names{"MPQ000.txt"});
    }

    void refusedCapacityTouchesNothing()
    {
        Fixture f({"a.txt", "b.txt"});
        QVERIFY(f.addListed());
        f.window.start = u"8"_s;
        f.run();
        QCOMPARE(f.folder.names(), (Names{"a.txt", "b.txt"}));
        QCOMPARE(f.window.events, (QStringList{kCapacityMessage, u"unlock"_s}));
    }

    void emptyListStillRelists()
    {
        Fixture f({});
        QVERIFY(f.folder.addFile("x.txt"));
        f.run();
        QCOMPARE(f.folder.names(), Names{"x.txt"});
        QCOMPARE(f.window.events, kFullBatch);
    }

    // Taken names use up their numbers; the counter widens from 99 to 100 and stays wide.
    void takenNamesWidenTheCounter()
    {
        Fixture f({"a.txt", "b.txt", "c.txt"});
        QVERIFY(f.addListed());
        for (const char* taken : {"MPQ97.txt", "MPQ98.txt", "MPQ99.txt"})
            QVERIFY(f.folder.addFile(taken, "taken"));
        f.window.start = u"96"_s;
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ100.txt", "MPQ101.txt", "MPQ96.txt", "MPQ97.txt",
                                          "MPQ98.txt", "MPQ99.txt"}));
        QCOMPARE(f.folder.content("MPQ100.txt"), QByteArray("content of b.txt"));
        QCOMPARE(f.folder.content("MPQ97.txt"), QByteArray("taken"));
    }

    void fileAlreadyBearingItsNewName()
    {
        Fixture f({"MPQ000.txt", "zeta.txt"});
        QVERIFY(f.addListed());
        f.run();
        QCOMPARE(f.folder.names(), (Names{"MPQ001.txt", "MPQ002.txt"}));
        QCOMPARE(f.folder.content("MPQ001.txt"), QByteArray("content of MPQ000.txt"));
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
        QCOMPARE(f.window.tagText, u"1"_s);
    }

    void tagHoldsTheBitsOfTheLastFileRead()
    {
        Fixture f({".oculto", "b.txt", "c.txt"});
        QVERIFY(f.folder.addFile(".oculto", "x", 0600));
        QVERIFY(f.folder.addFile("b.txt", "x", 0444));
        f.run(); // c.txt is missing: reading its bits fails and the tag keeps b.txt's
        QCOMPARE(f.folder.names(), (Names{"MPQ000.oculto", "MPQ001.txt"}));
        QCOMPARE(f.folder.mode("MPQ000.oculto"), mode_t(0600));
        QCOMPARE(f.folder.mode("MPQ001.txt"), mode_t(0444));
        QCOMPARE(f.window.tagText, u"1"_s);
        QCOMPARE(f.window.events, kFullBatch);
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
        f.window.code = code;
        f.window.start = start;
        f.window.list.push_back("c.t"); // listed, but gone before the batch
        f.run();
        Names expected{"a.t", blocker, secondName};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(f.folder.names(), expected);
        QCOMPARE(f.folder.mode("a.t"), mode_t(0444));
        QCOMPARE(f.folder.mode(secondName), mode_t(0444));
        if (kind == "file")
            QCOMPARE(f.folder.content(blocker), QByteArray("blocker"));
        QCOMPARE(f.window.events, kFullBatch);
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
        QCOMPARE(f.window.tagText, u"0"_s);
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
        FakeWindow window;
        window.folderPath = outer.pathOf("work");
        window.list = {"a.txt"};
        window.code = code;
        window.custom = !extension.isEmpty();
        window.extension = extension;
        for (const bool copy : {false, true}) {
            window.copy = copy;
            LinuxFileOperations files;
            runRenameBatch(window, files);
        }
        QCOMPARE(outer.names(), Names{"work"});
        QCOMPARE(outer.mode("work/a.txt"), mode_t(0444));
        QCOMPARE(QDir(QFile::decodeName(window.folderPath))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{u"a.txt"_s, u"sub"_s}));
        QVERIFY(QDir(QFile::decodeName(window.folderPath + "/sub")).isEmpty());
        QCOMPARE(window.events, kFullBatch + kFullBatch);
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
        f.window.copy = copy;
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
        f.window.copy = true;
        f.window.tagText = u"7"_s;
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
        QCOMPARE(f.window.tagText, u"7"_s);
        QCOMPARE(f.window.events, kFullBatch);
    }

    // A copy that stops half-way (the file size limit stands in for a full disk) leaves
    // nothing, uses up its number, and the batch goes on.
    void copyFailingPartWay()
    {
        Fixture f({"big.bin", "small.txt"});
        QVERIFY(f.folder.addFile("big.bin", QByteArray(100000, 'b')));
        QVERIFY(f.folder.addFile("small.txt", "s"));
        f.window.copy = true;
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
        QCOMPARE(f.window.events, kFullBatch);
    }

    // A look-up that fails counts as taken: the next number is tried, although the entry
    // there (a folder) would not have stopped the next attempt.
    void failingLookupCountsAsTaken()
    {
        Fixture f({"a.txt"});
        QVERIFY(f.addListed());
        QVERIFY(f.folder.addFolder("MPQ000.txt"));
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.failingLookups.insert("MPQ000.txt");
        f.run(files);
        QCOMPARE(f.folder.names(), (Names{"MPQ000.txt", "MPQ001.txt"}));
    }

    // Look-ups that fail for every number run the counter past 999999: the overflow stop.
    // Files done before keep their new names; the file at the stop keeps its name and gets
    // its bits back; the rest are untouched and nothing is relisted.
    void overflowStopsTheBatch()
    {
        Fixture f({"a.txt", "locked.txt", "z.txt"});
        QVERIFY(f.folder.addFile("a.txt", "a"));
        QVERIFY(f.folder.addFile("locked.txt", "l", 0444));
        QVERIFY(f.folder.addFile("z.txt", "z", 0444));
        f.window.start = u"99990"_s;
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.everyLookupFails = true;
        files.lockedFiles.insert("locked.txt");
        f.run(files);
        QCOMPARE(f.folder.names(), (Names{"MPQ99990.txt", "locked.txt", "z.txt"}));
        QCOMPARE(f.folder.mode("locked.txt"), mode_t(0444));
        QCOMPARE(f.folder.mode("z.txt"), mode_t(0444));
        QCOMPARE(f.window.tagText, u"1"_s);
        QCOMPARE(f.window.events, (QStringList{u"lock"_s, kOverflowMessage, u"unlock"_s}));
    }
};

QTEST_GUILESS_MAIN(TestRenameBatch)
#include "tst_rename_batch.moc"
