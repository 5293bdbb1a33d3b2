// The desktop opener: what is handed to it and how its answers become numbers.
#include "platform/desktop/shell_open.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrel::platform;
using namespace Qt::StringLiterals;

// Replaces the desktop's opener with small shell scripts and checks what shellOpen() passes to
// them and makes of their end. A test writes a script with stub(), installs it with setOpener(),
// calls shellOpen() and looks at the answer: error is set when the opener could not be started,
// otherwise result holds the number. All tests share m_dir, so each script needs a name of its own
// there.
class ShellOpenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes an executable stub opener that records its arguments, then runs body.
    QString stub(const QString& name, const QString& body)
    {
        // The script writes its argument count and then each argument on its own line to
        // "<path>.args", before the body runs, so the record exists even if the body exits or
        // kills the script. Gives an empty path when the file cannot be written.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(
            u"#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n%1\n"_s.arg(body).toUtf8());
        // Closed before use: the text must have left the buffer, and Linux refuses to execute a
        // file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString recordedArguments(const QString& stubPath)
    {
        QFile file(stubPath + u".args"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    // Runs after a failed test too, so no stub stays installed for the next one.
    void cleanup() { setOpener({}); }

    void answers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("result");
        QTest::newRow("opened") << u"exit 0"_s << kShellOpenSucceeded;
        QTest::newRow("bad syntax") << u"exit 1"_s << 1;
        QTest::newRow("no such file") << u"exit 2"_s << 2;
        QTest::newRow("action failed") << u"exit 4"_s << 4;
        QTest::newRow("highest refusal") << u"exit 32"_s << 32;
        // Statuses from 1 to 32 pass through unchanged and higher ones are held at 32: 77 becomes
        // 32, so it cannot be taken for success.
        QTest::newRow("status above 32 stays a refusal") << u"exit 77"_s << 32;
        // The script kills itself and leaves no exit status. That gives 0, which is not the answer
        // to "exit 0", and still counts as started, without an error.
        QTest::newRow("killed") << u"kill -9 $$"_s << 0;
    }
    void answers()
    {
        QFETCH(QString, body);
        QFETCH(int, result);
        // The row's name becomes the script's file name, "no such file" as no_such_file, so every
        // row runs its own script.
        setOpener(stub(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'), body));
        const ShellOpenAnswer answer = shellOpen(u"https://www.example.com/"_s);
        QVERIFY(!answer.error);
        QCOMPARE(answer.result, result);
    }

    void targetIsTheOnlyArgumentAndNeverSeenByAShell()
    {
        const QString opener = stub(u"recorder"_s, u"exit 0"_s);
        setOpener(opener);
        // A shell would split this at the blank and the ";" and run both touch and id.
        const QString target = u"https://www.example.com/a b;$(touch pwned)&`id`'\"*"_s;
        QCOMPARE(shellOpen(target).result, kShellOpenSucceeded);
        // The leading 1 is the argument count: the target arrived in one piece.
        QCOMPARE(recordedArguments(opener), u"1\n"_s + target + u'\n');
        QVERIFY(!QFile::exists(u"pwned"_s));
    }

    void openerThatCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"/nonexistent/xdg-open"_s << u"No such file or directory"_s;
        QTest::newRow("not executable") << u"plain file"_s << u"Permission denied"_s;
    }
    void openerThatCannotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, reason);
        // Only the "not executable" row has a relative name. It becomes a valid script in m_dir
        // that lacks nothing but the execute permission.
        if (!program.startsWith(u'/')) {
            program = m_dir.filePath(program);
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        setOpener(program);
        const ShellOpenAnswer answer = shellOpen(u"mailto:korvane@example.com"_s);
        QVERIFY(answer.error);
        const QString& description = answer.error->description;
        QVERIFY2(description.startsWith(u"Cannot start "_s + program + u": "_s) &&
                     description.contains(reason),
                 qPrintable(description));
        QCOMPARE(answer.error->number, kOpenerNotStarted);
    }

    // An opener that keeps running (xdg-open waits for a browser it had to start)
    // counts as having opened the target, and is neither waited for nor killed.
    void busyOpenerIsLeftRunning()
    {
        const QString marker = m_dir.filePath(u"finished"_s);
        setOpener(stub(u"busy"_s, u"sleep 1; touch '%1'"_s.arg(marker)), 50);
        const ShellOpenAnswer answer = shellOpen(u"https://www.example.org/"_s);
        QVERIFY(!answer.error);
        QCOMPARE(answer.result, kShellOpenSucceeded);
        // The script touches the marker only after sleeping a second, so its absence shows that
        // shellOpen() did not wait for the end.
        QVERIFY(!QFile::exists(marker));
        // The marker appearing later shows that the script was left alive.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    }
};

QTEST_GUILESS_MAIN(ShellOpenTest)
#include "tst_shell_open.moc"
