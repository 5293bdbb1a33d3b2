// tavrel-cli on large folders: the list's capacity and its note, and a batch stopped by
// Ctrl+C, SIGTERM or a kill, then taken back with --undo.
#include "cli_runner.h"
#include "engine/folder_listing.h"
#include "temp_folder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <csignal>
#include <pty.h>

using Names = std::vector<QByteArray>;

namespace {

// Makes f00000.txt, f00001.txt and so on. The five padded digits make byte order equal number
// order, which lets the tests name the last file of the list by its number. On a failure it
// returns false and leaves the files made so far.
bool addEmptyFiles(const TempFolder& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(i).rightJustified(5, '0') + ".txt";
        // O_EXCL refuses a name that is already there, so true means that exactly count new files
        // were made.
        const int fd = ::open(folder.pathOf(name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

// lstat does not follow a symbolic link, so a dangling one counts as existing. Any failure of the
// call, not only a missing file, gives false.
bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace

// Each test fills its own TempFolder, so none depends on what another left behind.
class TestCliStops : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysHowManyAreLeftOut();
    void stoppedBatchIsUndone_data();
    void stoppedBatchIsUndone();
    void showsProgressOnlyOnATerminal();
};

void TestCliStops::saysHowManyAreLeftOut()
{
    TempFolder folder;
    // 32,767 + 3 files run from f00000.txt to f32769.txt. other.jpg does not match *.txt, so it
    // must not raise the count of 3 left out.
    QVERIFY(addEmptyFiles(folder, tavrel::engine::kListCapacity + 3));
    QVERIFY(folder.addFile("other.jpg"));
    const CliRun run =
        runCli({QStringLiteral("-n"), QStringLiteral("--json"), QStringLiteral("-s00000"),
                QStringLiteral("-p*.txt"), QString::fromUtf8(folder.path())});
    QCOMPARE(run.status, 0);
    // The whole error output is compared, so one more warning would fail here. The limit is typed
    // out in this text and in the file names below: a new kListCapacity means changing them too.
    QCOMPARE(run.err,
             QByteArray("tavrel-cli: 3 arquivos que combinam com o padrão ficaram de fora da "
                        "lista: ela guarda no máximo 32.767.\n"));
    const QJsonObject plan = jsonOf(run);
    QCOMPARE(plan.value(QStringLiteral("listed")).toInt(), tavrel::engine::kListCapacity);
    QCOMPARE(plan.value(QStringLiteral("leftOut")).toInt(), 3);
    // The first ones in the list's order are kept.
    QCOMPARE(plan.value(QStringLiteral("files"))
                 .toArray()
                 .last()
                 .toObject()
                 .value(QStringLiteral("oldName")),
             QStringLiteral("f32766.txt"));

    // Exactly as many as the list holds: no note.
    QVERIFY(::unlink(folder.pathOf("f32767.txt").constData()) == 0);
    QVERIFY(::unlink(folder.pathOf("f32768.txt").constData()) == 0);
    QVERIFY(::unlink(folder.pathOf("f32769.txt").constData()) == 0);
    // With three files gone, f00000.txt to f32766.txt remain, 32,767 in all, which is the limit
    // itself.
    const CliRun full =
        runCli({QStringLiteral("-n"), QStringLiteral("-q"), QStringLiteral("-s00000"),
                QStringLiteral("-p*.txt"), QString::fromUtf8(folder.path())});
    QCOMPARE(full.status, 0);
    QVERIFY2(full.err.isEmpty(), full.err.constData());
}

void TestCliStops::stoppedBatchIsUndone_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status"); // -1: the process dies of the signal
    // A program stopped by a signal it handles exits by the shell's convention with 128 plus the
    // signal's number: 128 + 2 for SIGINT, 128 + 15 for SIGTERM. SIGKILL cannot be handled, so
    // that row has no status.
    QTest::newRow("Ctrl+C") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("killed") << int(SIGKILL) << -1;
}

void TestCliStops::stoppedBatchIsUndone()
{
    QFETCH(int, signal);
    QFETCH(int, status);
    TempFolder folder;
    // Below the list's 32,767, so no file is left out, yet enough that the batch is still at work
    // when the signal comes.
    constexpr int kFiles = 30000;
    QVERIFY(addEmptyFiles(folder, kFiles));
    const Names before = folder.names();

    QProcess process;
    startCli(process, {QStringLiteral("-q"), QStringLiteral("-s00000"), QStringLiteral("-p*.txt"),
                       QString::fromUtf8(folder.path())});
    QVERIFY(process.waitForStarted());
    // Strike once the batch has renamed its first file.
    QElapsedTimer waited;
    waited.start();
    const QByteArray first = folder.pathOf("MPQ00000.txt");
    // Yielding instead of sleeping keeps the delay between the first rename and the signal short.
    // The 30 second limit keeps a batch that never starts from hanging the test.
    while (!exists(first) && waited.elapsed() < 30000 && process.state() == QProcess::Running)
        QThread::yieldCurrentThread();
    QVERIFY(exists(first));
    ::kill(static_cast<pid_t>(process.processId()), signal);
    const CliRun stopped = finishCli(process);
    const Names during = folder.names();
    // The files made above all start with f, so a name starting with MPQ is one the batch gave.
    const auto renamed = std::count_if(during.begin(), during.end(),
                                       [](const QByteArray& n) { return n.startsWith("MPQ"); });
    QVERIFY(renamed > 0);
    if (status < 0) {
        QVERIFY(stopped.crashed);
    } else {
        QVERIFY(!stopped.crashed);
        QCOMPARE(stopped.status, status);
        // Its last line says what the stop left: as many files renamed as the folder shows.
        const QByteArray count =
            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(renamed).toUtf8();
        const QByteArray name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        // The locale groups digits with a dot, as the program's text does: 1234 renamed files must
        // read "1.234 de 30.000".
        QVERIFY2(stopped.err.endsWith("tavrel-cli: Parado por " + name + ": " + count +
                                      " de 30.000 arquivos renomeados; --undo os desfaz.\n"),
                 stopped.err.constData());
    }
    // The last file must still have its old name, or the undo below would be tested on a complete
    // batch. binary_search relies on names() being sorted by bytes.
    QVERIFY2(std::binary_search(during.begin(), during.end(), QByteArray("f29999.txt")),
             "the batch ended before it was stopped");

    // After SIGKILL the program had no chance to save anything more, so this undo has only what
    // was already on disk.
    const CliRun undo = runCli({QStringLiteral("--undo"), QStringLiteral("-y"),
                                QStringLiteral("-q"), QString::fromUtf8(folder.path())});
    QCOMPARE(undo.status, 0);
    QVERIFY2(undo.err.isEmpty(), undo.err.constData());
    QCOMPARE(folder.names(), before);
}

void TestCliStops::showsProgressOnlyOnATerminal()
{
    TempFolder folder;
    constexpr int kFiles = 30000;
    QVERIFY(addEmptyFiles(folder, kFiles));
    int master = -1, terminal = -1;
    QVERIFY(::openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
    // QVERIFY and QCOMPARE return from the function when they fail, so the guard is what closes
    // both ends on those paths.
    const auto closeBoth = qScopeGuard([&] {
        ::close(master);
        ::close(terminal);
    });

    // Standard error is the terminal; the file lines go nowhere.
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    // This runs in the child after QProcess has set up its own channels and before the program
    // starts, so the terminal replaces the error pipe. It has to be set before startCli.
    process.setChildProcessModifier([terminal] { ::dup2(terminal, STDERR_FILENO); });
    startCli(process, {QStringLiteral("-s00000"), QStringLiteral("-p*.txt"),
                       QString::fromUtf8(folder.path())});
    QVERIFY(process.waitForStarted());
    ::close(terminal);
    // The parent's copy had to be closed, or the read below would never see the terminal's end.
    // With -1 the guard cannot close the same descriptor twice.
    terminal = -1;
    QByteArray shown;
    char buffer[4096];
    // On Linux the read fails with EIO once nobody holds the other end, so the loop ends on an
    // error as well as on 0. Reading before finishCli keeps the child from blocking on a full
    // terminal buffer.
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got); // until the program ends and the terminal closes
    const CliRun run = finishCli(process);
    QCOMPARE(run.status, 0);

    // One line that updates in place, gone at the end.
    QVERIFY2(shown.startsWith("\rRenomeando arquivos… "), shown.left(200).constData());
    QVERIFY(shown.contains("/30000"));
    QVERIFY(!shown.contains('\n'));
    // The carriage return goes back to the first column and ESC [K erases from there to the end of
    // the line.
    QVERIFY(shown.endsWith("\r\x1b[K"));
}

QTEST_GUILESS_MAIN(TestCliStops)
#include "tst_cli_stops.moc"
