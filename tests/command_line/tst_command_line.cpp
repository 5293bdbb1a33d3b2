// The command line: the folder argument by its exact bytes, --help and --version, and the
// arguments that end the program with status 2 before any window shows. The texts are
// checked in English here, the Portuguese ones with the other languages in tst_languages.
#include "main_window/window/command_line.h"
#include "temp_folder.h"
#include "texts/language.h"

#include <QDir>
#include <QTest>

using namespace tavrel;

namespace {

// Puts a program name first, where argv has it, so the rows list only the real arguments. They
// stay byte arrays, so names that are not UTF-8 arrive unchanged.
CommandLine read(const QList<QByteArray>& arguments)
{
    return readCommandLine(QList<QByteArray>{"tavrel"} + arguments);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them all if it fails, so no English text
    // is compared under another language.
    void initTestCase()
    {
        texts::installTranslations(QStringLiteral("en"));
        QCOMPARE(texts::installedLanguage(), QStringLiteral("en"));
    }

    void version_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::newRow("long") << QByteArray("--version");
        QTest::newRow("short") << QByteArray("-v");
    }
    void version()
    {
        QFETCH(QByteArray, option);
        // The folder is not looked at: the program only answers.
        const CommandLine line = read({option, "/nowhere"});
        QVERIFY(!line.startWindow);
        QCOMPARE(line.exitStatus, 0);
        QCOMPARE(line.output, QByteArray("tavrel 1.0.0\n"));
        QCOMPARE(line.error, QByteArray());
    }

    void help()
    {
        // Both spellings must give the same answer, with nothing on the error output.
        for (const QByteArray option : {"--help", "-h"}) {
            const CommandLine line = read({option});
            QVERIFY(!line.startWindow);
            QCOMPARE(line.exitStatus, 0);
            QVERIFY2(line.output.startsWith("Usage: tavrel [options] [FOLDER]\n"),
                     line.output.constData());
            QVERIFY(line.output.contains("-v, --version"));
            QVERIFY(line.output.contains("  FOLDER "));
            // Qt's own options are accepted but not offered.
            QVERIFY(!line.output.contains("platform"));
            QCOMPARE(line.error, QByteArray());
        }
    }

    // Each row holds only the message itself; refused() adds the "tavrel: " prefix and the
    // newline.
    void refused_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("unknown option")
            << QList<QByteArray>{"--recursive"} << QByteArray("Unknown option 'recursive'.");
        // The lone byte E9 is not valid UTF-8 and must come back as it was given, not as a
        // replacement character. In these literals a hex escape swallows any hex digits after it,
        // so the next character must not be one.
        QTest::newRow("unknown option, not UTF-8")
            << QList<QByteArray>{"--x\xe9"} << QByteArray("Unknown option 'x\xe9'.");
        QTest::newRow("value for a flag")
            << QList<QByteArray>{"--help=all"} << QByteArray("Unexpected value after '--help'.");
        // Both are ordinary folders on Linux, so the refusal is about their number.
        QTest::newRow("two folders") << QList<QByteArray>{"/", "/tmp"}
                                     << QByteArray("Too many arguments: only one folder can be "
                                                   "given.");
        QTest::newRow("missing folder")
            << QList<QByteArray>{"/nowhere/pasta\xe9"}
            << QByteArray("Cannot open folder '/nowhere/pasta\xe9': No such file or directory");
        // An empty argument is still a folder given and is refused, unlike no argument at all,
        // which starts the window in startFolder().
        QTest::newRow("empty name") << QList<QByteArray>{""}
                                    << QByteArray("Cannot open folder '': No such file or "
                                                  "directory");
        // FILE stands for the path of a real file, known only once the test has made its folder;
        // refused() puts it in both the argument and the message.
        QTest::newRow("a file") << QList<QByteArray>{"FILE"}
                                << QByteArray("Cannot open folder 'FILE': Not a directory");
    }
    void refused()
    {
        TempFolder temp;
        QVERIFY(temp.isValid());
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, error);
        QVERIFY(temp.addFile("file.txt"));
        for (QByteArray& argument : arguments)
            argument.replace("FILE", temp.pathOf("file.txt"));
        error.replace("FILE", temp.pathOf("file.txt"));

        const CommandLine line = read(arguments);
        QVERIFY(!line.startWindow);
        QCOMPARE(line.exitStatus, 2);
        QCOMPARE(line.output, QByteArray());
        QCOMPARE(line.error, "tavrel: " + error + '\n');
    }

    // Permission bits do not hold root back, so as root the folder would open and the test is
    // skipped.
    void unreadableFolder()
    {
        TempFolder temp;
        QVERIFY(temp.isValid());
        if (::geteuid() == 0)
            QSKIP("root reads every folder whatever its permission bits");
        QVERIFY(temp.addFolder("closed"));
        QVERIFY(::chmod(temp.pathOf("closed").constData(), 0) == 0);
        const CommandLine line = read({temp.pathOf("closed")});
        QVERIFY(!line.startWindow);
        QCOMPARE(line.exitStatus, 2);
        // Only the end is compared, since the path before it changes with each temporary folder.
        QVERIFY2(line.error.endsWith("closed': Permission denied\n"), line.error.constData());
    }

    void startFolder_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("folder"); // below the test folder; empty: none given
        QTest::newRow("none") << QList<QByteArray>{} << QByteArray();
        // ROOT becomes the temporary folder's path. The byte FF never occurs in UTF-8, so passing
        // the name through a QString as text would lose it.
        QTest::newRow("absolute, not UTF-8")
            << QList<QByteArray>{"ROOT/fotos\xe9\xff"} << QByteArray("/fotos\xe9\xff");
        // The expected folder is the full path: a relative name is resolved against the current
        // directory, which the test moves to the temporary folder.
        QTest::newRow("relative") << QList<QByteArray>{"fotos\xe9\xff"}
                                  << QByteArray("/fotos\xe9\xff");
        // After -- nothing is an option any more, so -dash is taken as a folder name.
        QTest::newRow("after --, starting with a dash")
            << QList<QByteArray>{"--", "-dash"} << QByteArray("/-dash");
        // offscreen is the value of -platform and must not count as a folder, or the line would be
        // refused for having two. -reverse takes no value, and -style carries its own after the
        // equals sign.
        QTest::newRow("after a Qt option and its value")
            << QList<QByteArray>{"-platform", "offscreen", "-reverse", "-style=fusion",
                                 "ROOT/-dash"}
            << QByteArray("/-dash");
    }
    void startFolder()
    {
        TempFolder temp;
        QVERIFY(temp.isValid());
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, folder);
        QVERIFY(temp.addFolder("fotos\xe9\xff"));
        QVERIFY(temp.addFolder("-dash"));
        for (QByteArray& argument : arguments)
            argument.replace("ROOT", temp.path());

        const QString previous = QDir::currentPath();
        QVERIFY(::chdir(temp.path().constData()) == 0);
        const CommandLine line = read(arguments);
        // The old directory is restored before any result is checked, so a failed check cannot
        // leave later tests inside a temporary folder that is gone.
        QVERIFY(QDir::setCurrent(previous));

        QVERIFY(line.startWindow);
        QCOMPARE(line.output, QByteArray());
        QCOMPARE(line.error, QByteArray());
        QCOMPARE(line.startFolder, folder.isEmpty() ? QByteArray() : temp.path() + folder);
    }
};

// Without a GUI application the tests need no display; the Qt options above are only data for the
// parser.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
