// tavrel-cli on real folders: its options, its output, its exit statuses, and its undo
// shared with the window's session.
#include "cli_runner.h"
#include "engine/batch_session.h"
#include "engine/folder_listing.h"
#include "photo_files.h"
#include "platform/files/file_lock.h"
#include "start_at.h"
#include "temp_folder.h"
#include "texts/batch_messages.h"

#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>

using Names = std::vector<QByteArray>;
using namespace Qt::StringLiterals;

namespace {

// Arguments go to QProcess as QString, so the folder's path must survive decoding as UTF-8. File
// names that would not survive it are handed to TempFolder as bytes and reach the program through
// a pattern.
QString path(const TempFolder& folder)
{
    return QString::fromUtf8(folder.path());
}

// Each file's content names the file it was made as, so a test can tell after a batch which file
// received which number: MPQ000.txt holding "content of a.txt" was a.txt. It stops at the first
// file that cannot be written and leaves the earlier ones in place.
bool addFiles(const TempFolder& folder, const Names& names)
{
    for (const QByteArray& name : names) {
        if (!folder.addFile(name, "content of " + name))
            return false;
    }
    return true;
}

// Turns a table's text into the form that folder.names() is compared with. The sort goes by bytes,
// so capitals come before small letters, and a row may list its names in any order. Names that
// contain a blank cannot be written this way.
Names split(const QByteArray& list)
{
    Names names;
    for (const QByteArray& name : list.split(' '))
        if (!name.isEmpty())
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Every file's old name, new name and outcome, as the JSON object lists them.
QList<QStringList> fileRows(const QJsonObject& object)
{
    // A key that is absent or null reads as an empty string. That is why a kept file, which gets
    // no new name, is expected as {"b.txt", QString(), "kept"} in
    // dryRunEqualsTheBatchThatFollows(). An object without "files" gives no rows.
    QList<QStringList> rows;
    for (const QJsonValue& file : object.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = file.toObject();
        rows << QStringList{f.value(QStringLiteral("oldName")).toString(),
                            f.value(QStringLiteral("newName")).toString(),
                            f.value(QStringLiteral("outcome")).toString()};
    }
    return rows;
}

// The words of a text apart at its blanks.
QStringList words(const char* text)
{
    // Skipping empty parts makes an empty text an empty list; without it the program would receive
    // one empty argument.
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs these slots in the order of this list, not in that of the definitions below, and
// first calls the slot of the same name ending in _data to fill the table. A test missing from the
// list would not run. Each slot makes the temporary folders it needs, so none depends on files
// left by another.
class TestCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutDisplayOrGuiLibrary();
    void refusesWrongOptions_data();
    void refusesWrongOptions();
    void appliesEveryBatchOption_data();
    void appliesEveryBatchOption();
    void saysWhenNothingMatches_data();
    void saysWhenNothingMatches();
    void numbersFollowTheChosenOrder_data();
    void numbersFollowTheChosenOrder();
    void dryRunEqualsTheBatchThatFollows();
    void namesKeepTheirBytesOnEveryOutput();
    void capacityRefusalTouchesNothing();
    void askedForBatchesNeedYes_data();
    void askedForBatchesNeedYes();
    void folderSpellingsAreTheKernels();
    void withoutJournalRefusesUnlessNoUndo();
    void undoesItsBatchThroughTheSession();
    void continuesTheFolderNumbering_data();
    void continuesTheFolderNumbering();
    void undoesTheSessionsBatch();
    void undoNeedsAnAnswer();
    void reportsEveryFailedFile();
    void reportsEveryFailedUndo();
    void undoSaysABatchIsRunning();
    void clockOfTheBatchChangesNothing_data();
    void clockOfTheBatchChangesNothing();
    void presetGivesItsValuesUnderTheOptions_data();
    void presetGivesItsValuesUnderTheOptions();
    void presetsAreListedAndDeleted();
    void damagedPresetValueFallsBackWithAMessage();
};

void TestCli::answersWithoutDisplayOrGuiLibrary()
{
    const CliRun version = runCli({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QByteArray("tavrel-cli 1.0.0\n"));

    const CliRun help = runCli({QStringLiteral("-h")});
    QCOMPARE(help.status, 0);
    // The last three entries are not options but the default values as the help prints them in
    // Portuguese: pattern code MPQ, start 000 and alphabetical order. Changing a default therefore
    // means changing this list too.
    for (const char* option :
         {"--pattern", "--code", "--start", "--extension", "--copy", "--order", "--reverse",
          "--dry-run", "--undo", "--yes", "--no-undo", "--json", "--quiet", "--help", "--version",
          "padrão: MPQ", "padrão: 000", "padrão: alfabetica"})
        QVERIFY2(help.out.contains(option), option);

    // A batch runs with no display at all, and the program needs no GUI library.
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt"}));
    const CliRun batch = runCli({QStringLiteral("-p"), QStringLiteral("*.txt"), path(folder)});
    QCOMPARE(batch.status, 0);
    QCOMPARE(folder.names(), Names{"MPQ000.txt"});
    // objdump -p prints the libraries the executable itself asks the loader for. It is a separate
    // tool that may be absent, in which case waitForFinished() fails and the rest of the test is
    // skipped.
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"),
                  {QStringLiteral("-p"), QStringLiteral(TAVREL_CLI_PATH)});
    if (!objdump.waitForFinished() || objdump.exitCode() != 0)
        QSKIP("objdump cannot read the program");
    const QByteArray headers = objdump.readAllStandardOutput();
    // The library that must be there is checked first: an empty or unexpected listing would
    // otherwise satisfy the two checks for absence that follow.
    QVERIFY(headers.contains("libQt6Core"));
    QVERIFY(!headers.contains("libQt6Gui"));
    QVERIFY(!headers.contains("libQt6Widgets"));
}

void TestCli::refusesWrongOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // No folder exists yet while the table is filled. refusesWrongOptions() replaces this word
    // with the path of its own folder, also inside a longer argument such as FOLDER/nowhere.
    const QString f = QStringLiteral("FOLDER");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--recursive"), f}
                                    << QByteArray("Opção desconhecida: --recursive");
    QTest::newRow("no pattern") << QStringList{f} << QByteArray("Falta o padrão");
    QTest::newRow("blank pattern") << QStringList{QStringLiteral("-p"), QStringLiteral("  "), f}
                                   << QByteArray("O padrão está vazio");
    // The length rows lie one past the limit that their message names: 41 characters for 40, 31
    // for 30, 6 for 5 and 61 for 60.
    QTest::newRow("pattern of 41")
        << QStringList{QStringLiteral("-p"), QString(41, u'x'), f} << QByteArray("no máximo 40");
    QTest::newRow("pattern with /")
        << QStringList{QStringLiteral("--pattern=a/*.txt"), f} << QByteArray("\"/\"");
    // "-pa" is the option -p with the value "a" attached. It supplies a valid pattern, so that the
    // option after it is the only thing the program can object to.
    QTest::newRow("code of 31") << QStringList{QStringLiteral("-pa"), QStringLiteral("-c"),
                                               QString(31, u'c'), f}
                                << QByteArray("no máximo 30");
    QTest::newRow("code with /") << QStringList{QStringLiteral("-pa"), QStringLiteral("-c"),
                                                QStringLiteral("../x"), f}
                                 << QByteArray("O código inicial não pode conter \"/\"");
    QTest::newRow("start not digits")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("-s"), QStringLiteral("1a"), f}
        << QByteArray("só algarismos");
    // The limit counts digits and not the value: six zeros are refused although the number is 0.
    // The digits matter because the start's width is the width of the numbers, as in 000, 001.
    QTest::newRow("start of 6") << QStringList{QStringLiteral("-pa"), QStringLiteral("-s000000"), f}
                                << QByteArray("no máximo 5");
    QTest::newRow("extension of 6")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("-e"), QStringLiteral("abcdef"), f}
        << QByteArray("no máximo 5");
    QTest::newRow("unknown order")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("--order=xyz"), f}
        << QByteArray("Ordem desconhecida: xyz (aceitas: alfabetica, natural, foto, "
                      "modificacao, tamanho)");
    // The folder comes first here so that -p is the last argument. In the usual order the option
    // would take the folder as its value, and another message would follow.
    QTest::newRow("value missing")
        << QStringList{f, QStringLiteral("-p")} << QByteArray("pede um valor");
    QTest::newRow("two folders") << QStringList{QStringLiteral("-pa"), f, f}
                                 << QByteArray("Só uma PASTA");
    QTest::newRow("no folder") << QStringList{QStringLiteral("-pa")} << QByteArray("Falta a PASTA");
    QTest::newRow("undo and dry run")
        << QStringList{QStringLiteral("--undo"), QStringLiteral("-n"), f}
        << QByteArray("não combinam");
    QTest::newRow("unknown completion")
        << QStringList{QStringLiteral("--complete"), QStringLiteral("folders")}
        << QByteArray("--complete aceita options, orders ou presets, não folders.");
    QTest::newRow("missing folder")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("FOLDER/nowhere")}
        << QByteArray("No such file or directory");
    QTest::newRow("companions with one extension for all")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("--companions"), QStringLiteral("-ex"),
                       f}
        << QByteArray("--companions não combina com -e");
    QTest::newRow("continue and a start")
        << QStringList{QStringLiteral("-pa"), QStringLiteral("-s1"), QStringLiteral("--continue"),
                       f}
        << QByteArray("--continue e -s não combinam");
    QTest::newRow("unknown preset")
        << QStringList{QStringLiteral("--preset"), QStringLiteral("Nenhuma assim"), f}
        << QByteArray("Não há predefinição \"Nenhuma assim\"");
    QTest::newRow("a preset with the undo")
        << QStringList{QStringLiteral("--undo"), QStringLiteral("--preset=x"), f}
        << QByteArray("--preset não combina com --undo");
    QTest::newRow("saving a preset takes no folder")
        << QStringList{QStringLiteral("--save-preset"), QStringLiteral("x"), f}
        << QByteArray("não levam PASTA");
    QTest::newRow("two preset actions")
        << QStringList{QStringLiteral("--list-presets"), QStringLiteral("--delete-preset=x")}
        << QByteArray("Só uma de --save-preset, --list-presets e --delete-preset");
    QTest::newRow("a preset's name of 61")
        << QStringList{QStringLiteral("--save-preset"), QString(61, u'n')}
        << QByteArray("no máximo 60 caracteres");
    QTest::newRow("a preset's name with a newline")
        << QStringList{QStringLiteral("--save-preset"), QStringLiteral("a\nb")}
        << QByteArray("quebras de linha");
    QTest::newRow("a preset's name of blanks")
        << QStringList{QStringLiteral("--save-preset"), QStringLiteral("  ")}
        << QByteArray("O nome da predefinição está vazio.");
}

void TestCli::refusesWrongOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt", "b"}));
    arguments.replaceInStrings(QStringLiteral("FOLDER"), path(folder));
    const CliRun run = runCli(arguments);
    // The exit statuses checked in these tests are 0 for a run that ended well, even if nothing
    // matched, 1 when some files could not be renamed or restored, 2 for a request refused before
    // any file is touched, and 3 when the numbers do not suffice.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // The refusal goes to standard error alone, so a script that reads standard output gets no
    // text it could take for a result.
    QVERIFY(run.out.isEmpty());
    QCOMPARE(folder.names(), (Names{"a.txt", "b"}));
}

void TestCli::appliesEveryBatchOption_data()
{
    QTest::addColumn<QByteArray>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("after");
    // The pattern ignores case, so *.txt also takes a.TXT. The order is by name, not by creation:
    // a.TXT gets 000 and b.txt gets 001, and each keeps its extension with the case it had.
    QTest::newRow("defaults: own extension, 000")
        << QByteArray("b.txt a.TXT c.jpg") << QStringList{QStringLiteral("-p*.txt")}
        << QByteArray("MPQ000.TXT MPQ001.txt c.jpg");
    // The start is one digit wide and so are the numbers made from it: 7 gives FERIAS-7 and
    // FERIAS-8, not FERIAS-007.
    QTest::newRow("code and start")
        << QByteArray("a.txt b.txt")
        << QStringList{QStringLiteral("-c"), QStringLiteral("FERIAS-"), QStringLiteral("--start=7"),
                       QStringLiteral("-p*.txt")}
        << QByteArray("FERIAS-7.txt FERIAS-8.txt");
    QTest::newRow("semicolon list, blanks trimmed, one extension")
        << QByteArray("a.txt b.wav c.rtf")
        << QStringList{QStringLiteral("-p"), QStringLiteral(" *.txt;*.wav "), QStringLiteral("-e"),
                       QStringLiteral("dat")}
        << QByteArray("MPQ000.dat MPQ001.dat c.rtf");
    QTest::newRow("copy keeps the originals")
        << QByteArray("a.txt b.txt")
        << QStringList{QStringLiteral("--copy"), QStringLiteral("-p*.txt")}
        << QByteArray("MPQ000.txt MPQ001.txt a.txt b.txt");
    QTest::newRow("reverse") << QByteArray("a.txt b.txt")
                             << QStringList{QStringLiteral("--order"), QStringLiteral("alfabetica"),
                                            QStringLiteral("--reverse"), QStringLiteral("-p*.txt"),
                                            QStringLiteral("-s1")}
                             << QByteArray("MPQ1.txt MPQ2.txt");
    // MPQ000.dat is already in the folder and is no part of the batch, so its number is passed
    // over and a.txt becomes MPQ001.dat. Nothing is overwritten.
    QTest::newRow("taken name skipped")
        << QByteArray("a.txt MPQ000.dat")
        << QStringList{QStringLiteral("-p*.txt"), QStringLiteral("-edat")}
        << QByteArray("MPQ000.dat MPQ001.dat");
    // A folder in the way is treated differently from a file. a.txt falls on number 000, finds the
    // folder MPQ000.txt there and keeps its name, but the number counts as used: b.txt gets 001.
    // The expected list contains the folder too.
    QTest::newRow("new name of a folder: the file keeps its name")
        << QByteArray("a.txt b.txt DIR:MPQ000.txt") << QStringList{QStringLiteral("-p*.txt")}
        << QByteArray("MPQ000.txt MPQ001.txt a.txt");
    // The patterns select only the JPG and MP4 files; the CR2, xmp and srt files come along
    // because they share the base name. "clip" precedes "IMG" without regard to case and takes
    // 000, IMG_1 takes 001 with its three files, and IMG_2 takes 002. What follows the base name,
    // such as .pt-BR.srt, stays whole.
    QTest::newRow("companions share one number")
        << QByteArray("IMG_1.JPG IMG_1.CR2 IMG_1.CR2.xmp IMG_2.JPG clip.mp4 clip.pt-BR.srt")
        << QStringList{QStringLiteral("--companions"), QStringLiteral("-p*.jpg;*.mp4")}
        << QByteArray("MPQ000.mp4 MPQ000.pt-BR.srt MPQ001.CR2 MPQ001.CR2.xmp MPQ001.JPG "
                      "MPQ002.JPG");
}

void TestCli::appliesEveryBatchOption()
{
    QFETCH(QByteArray, files);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, after);
    TempFolder folder;
    // A name marked "DIR:" is made as a folder, without the four characters of the mark. Others
    // become files.
    for (const QByteArray& name : split(files)) {
        if (name.startsWith("DIR:"))
            QVERIFY(folder.addFolder(name.mid(4)));
        else
            QVERIFY(folder.addFile(name, name));
    }
    // The quiet option and the folder are appended to each row's arguments, so rows list only what
    // they are about. With -q a batch that succeeds must write nothing on either output.
    const CliRun run = runCli(arguments << QStringLiteral("-q") << path(folder));
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData()); // no progress off a terminal
    QVERIFY(run.out.isEmpty());
    QCOMPARE(folder.names(), split(after));
}

void TestCli::saysWhenNothingMatches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("message");
    const QByteArray portuguese("tavrel-cli: Nenhum arquivo combina com o padrão '*.jpg;*.png'.\n");
    QTest::newRow("batch") << QStringList() << false << portuguese;
    // Neither -q nor -n silences this message: it is the only sign that the pattern selected
    // nothing, since the exit status is 0.
    QTest::newRow("quiet dry run")
        << QStringList{QStringLiteral("-n"), QStringLiteral("-q")} << false << portuguese;
    QTest::newRow("JSON, in English")
        << QStringList{QStringLiteral("--json")} << true
        << QByteArray("tavrel-cli: No file matches the pattern '*.jpg;*.png'.\n");
}

// A pattern that matches nothing is no failure, but it is said: a typing slip does not
// pass for a batch that was done.
void TestCli::saysWhenNothingMatches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, english);
    QFETCH(QByteArray, message);
    TempFolder folder;
    // b.JPEG shows that case is ignored but the extension must match whole: *.jpg does not take
    // .JPEG.
    QVERIFY(addFiles(folder, {"a.txt", "b.JPEG"}));
    QProcessEnvironment env = cliEnvironment();
    // LC_ALL takes precedence over LANG, so it has to go before LANG can choose English.
    if (english) {
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    }
    const CliRun run = runCli(
        arguments << QStringLiteral("-p") << QStringLiteral("*.jpg;*.png") << path(folder), env);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, message);
    // A missing key would read as -1 here, so the comparison also proves that "listed" is in the
    // object.
    if (arguments.contains(QStringLiteral("--json")))
        QCOMPARE(jsonOf(run).value(QStringLiteral("listed")).toInt(-1), 0);
    QCOMPARE(folder.names(), (Names{"a.txt", "b.JPEG"}));
}

// --continue takes the start after the folder's highest name made of the code and
// digits, and both reports say which; a series at its end refuses the batch.
void TestCli::continuesTheFolderNumbering_data()
{
    QTest::addColumn<QByteArray>("files");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("note");
    // The batch numbers .txt files while the series consists of .jpg files, so the extension plays
    // no part in finding the highest number. After MPQ0041 comes 0042, and the four digits are
    // kept.
    QTest::newRow("after the highest") << QByteArray("MPQ0041.jpg MPQ0007.jpg a.txt") << 0
                                       << QStringLiteral("0042") << QStringLiteral("MPQ0041.jpg")
                                       << QByteArray("continua depois de MPQ0041.jpg: o início "
                                                     "é 0042.");
    // Without any name made of the code and digits the start is the default 000, and the name
    // continued after is empty.
    QTest::newRow("no series") << QByteArray("foto.jpg a.txt") << 0 << QStringLiteral("000")
                               << QString() << QByteArray("o início é 000.");
    // 99999 is the highest number that five digits can hold, and five is the most a start may
    // have, so no number can follow.
    QTest::newRow("at its end") << QByteArray("MPQ99999.jpg a.txt") << 3 << QString() << QString()
                                << QByteArray("não pode continuar: depois de MPQ99999.jpg");
}

void TestCli::continuesTheFolderNumbering()
{
    QFETCH(QByteArray, files);
    QFETCH(int, status);
    QFETCH(QString, start);
    QFETCH(QString, after);
    QFETCH(QByteArray, note);
    TempFolder folder;
    QVERIFY(addFiles(folder, split(files)));
    // The dry run comes first and leaves the folder as it was, so the real batch that follows
    // finds the same highest name and must report the same start.
    const CliRun plan = runCli({QStringLiteral("--continue"), QStringLiteral("-n"),
                                QStringLiteral("--json"), QStringLiteral("-p*.txt"), path(folder)});
    QCOMPARE(plan.status, status);
    QVERIFY2(plan.err.contains(note), plan.err.constData());
    const CliRun batch =
        runCli({QStringLiteral("--continue"), QStringLiteral("-p*.txt"), path(folder)});
    QCOMPARE(batch.status, status);
    QVERIFY2(batch.err.contains(note), batch.err.constData());
    if (status != 0) {
        // A series at its end is refused before a report exists, so even with --json standard
        // output stays empty. The batch that was tried after it has changed nothing either.
        QVERIFY(plan.out.isEmpty());
        QCOMPARE(folder.names(), split(files));
        return;
    }
    const QJsonObject request = jsonOf(plan).value(QStringLiteral("request")).toObject();
    QCOMPARE(request.value(QStringLiteral("start")).toString(), start);
    QCOMPARE(request.value(QStringLiteral("continue")).toBool(), true);
    QCOMPARE(request.value(QStringLiteral("continuedAfter")).toString(), after);
    // An absent key also reads as an empty string, so the row without a series would pass the
    // comparison above even if the key were left out. This check requires the key itself.
    QVERIFY(request.contains(QStringLiteral("continuedAfter")));
    QVERIFY(folder.names() != split(files));
    // The first number must go to the one matching file: in the first row MPQ0042.txt holds what
    // a.txt held.
    QCOMPARE(folder.content("MPQ" + start.toUtf8() + ".txt"), QByteArray("content of a.txt"));
}

void TestCli::numbersFollowTheChosenOrder_data()
{
    // Each file's size and modification time (seconds since the epoch) are set apart from
    // its name's place, so that every order gives a different numbering.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("numbered"); // the old names in the order of the numbers
    // Compared character by character, "foto10" comes before "foto2" because 1 is less than 2. The
    // natural order in the next row compares the numbers as values, 2 before 10.
    QTest::newRow("alphabetical") << QStringList() << words("foto1.jpg foto10.jpg foto2.jpg");
    QTest::newRow("natural") << words("--order natural") << words("foto1.jpg foto2.jpg foto10.jpg");
    QTest::newRow("natural, reversed")
        << words("--order=natural --reverse") << words("foto10.jpg foto2.jpg foto1.jpg");
    QTest::newRow("size") << words("--order tamanho") << words("foto2.jpg foto1.jpg foto10.jpg");
    QTest::newRow("modified") << words("--order modificacao")
                              << words("foto10.jpg foto1.jpg foto2.jpg");
    // foto1 holds a date taken before every modification time; the others stand in by
    // theirs.
    QTest::newRow("date taken") << words("--order foto") << words("foto1.jpg foto10.jpg foto2.jpg");
}

void TestCli::numbersFollowTheChosenOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, numbered);
    TempFolder folder;
    struct File {
        QByteArray name;
        int padding;
        time_t modified;
    };
    // The padding is written ten times over: 2,000 bytes for foto1, 1,000 for foto2 and 3,000 for
    // foto10, which makes the order by size foto2, foto1, foto10. By modification time it is
    // foto10, foto1, foto2.
    const File files[] = {{"foto1.jpg", 200, 2'000'000'000},
                          {"foto2.jpg", 100, 2'100'000'000},
                          {"foto10.jpg", 300, 1'900'000'000}};
    for (const File& file : files) {
        // Inside this loop the variable hides the helper function path(). The call after the loop
        // refers to the function again.
        const QByteArray path = folder.path() + '/' + file.name;
        if (file.name == "foto1.jpg")
            QVERIFY(writePhoto(path, Exiv2::ImageType::jpeg,
                               {{"Exif.Photo.DateTimeOriginal", "2001:02:03 04:05:06"}}));
        else
            QVERIFY(writePhoto(path, Exiv2::ImageType::jpeg));
        QFile grow(QString::fromUtf8(path));
        QVERIFY(grow.open(QIODevice::Append));
        QVERIFY(grow.write(QByteArray(file.padding * 10, 'x')) > 0);
        grow.close();
        // The times are set last, after the file is closed. The padding is an ordinary write that
        // updates the modification time, and setting the time earlier would lose it.
        const timespec times[2] = {{file.modified, 0}, {file.modified, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    }
    // Sizes: each picture is the same but for its padding, and the EXIF block of foto1
    // is far smaller than the 1,000 bytes between paddings.
    const CliRun run = runCli(
        QStringList{QStringLiteral("-n"), QStringLiteral("--json"), QStringLiteral("-p*.jpg")} +
        arguments + QStringList{path(folder)});
    QCOMPARE(run.status, 0);
    QStringList planned;
    for (const QStringList& row : fileRows(jsonOf(run)))
        planned << row.at(0);
    // The report lists the files in the order of their numbers, so the column of old names is the
    // order being tested. The check after it makes sure that the first one really has number 000.
    QCOMPARE(planned, numbered);
    QCOMPARE(fileRows(jsonOf(run)).at(0).at(1), QStringLiteral("MPQ000.jpg"));
}

void TestCli::dryRunEqualsTheBatchThatFollows()
{
    TempFolder folder;
    // Traced in order: a.txt gets 000. b.txt passes over 001, which is taken by a file, meets the
    // folder at 002 and keeps its name. c.txt gets 003, d.txt 004, and MPQ001.txt, which matches
    // the pattern too, becomes 005. The five files are listed; the folder is not.
    QVERIFY(addFiles(folder, {"d.txt", "b.txt", "a.txt", "c.txt", "MPQ001.txt"}));
    QVERIFY(folder.addFolder("MPQ002.txt"));
    const Names before = folder.names();
    const QStringList arguments{QStringLiteral("--json"), QStringLiteral("-p*.txt"), path(folder)};

    const CliRun plan = runCli(QStringList{QStringLiteral("-n")} + arguments);
    QCOMPARE(plan.status, 0);
    QCOMPARE(folder.names(), before);
    const QJsonObject planned = jsonOf(plan);
    QCOMPARE(planned.value(QStringLiteral("kind")).toString(), QStringLiteral("plan"));
    QCOMPARE(planned.value(QStringLiteral("listed")).toInt(), 5);

    const CliRun batch = runCli(arguments);
    QCOMPARE(batch.status, 0);
    const QJsonObject done = jsonOf(batch);
    QCOMPARE(done.value(QStringLiteral("end")).toString(), QStringLiteral("completed"));
    // The plan and the report must agree row by row in old name, new name and outcome. This is
    // what lets a user rely on the dry run as long as the folder does not change in between.
    QCOMPARE(fileRows(done), fileRows(planned));
    // b.txt skips the taken MPQ001.txt and keeps its name: MPQ002.txt is a folder.
    QVERIFY(fileRows(done).contains(
        QStringList{QStringLiteral("b.txt"), QString(), QStringLiteral("kept")}));
    QCOMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt", "MPQ004.txt",
                                    "MPQ005.txt", "b.txt"}));
    QCOMPARE(folder.content("MPQ005.txt"), QByteArray("content of MPQ001.txt"));
    QCOMPARE(folder.content("MPQ000.txt"), QByteArray("content of a.txt"));
}

void TestCli::namesKeepTheirBytesOnEveryOutput()
{
    TempFolder folder;
    // The byte E9 alone is no valid UTF-8, so this name cannot be carried in a QString or a JSON
    // text without loss. The name with a newline is valid but would break a report of one line per
    // file.
    const QByteArray invalid("caf\xe9.txt");
    const QByteArray newline("two\nlines.txt");
    QVERIFY(addFiles(folder, {invalid, newline, "tab\there.txt", "plain.txt"}));

    const CliRun plain = runCli({QStringLiteral("-n"), QStringLiteral("-p*.txt"), path(folder)});
    QCOMPARE(plain.status, 0);
    const QList<QByteArray> lines = plain.out.split('\n');
    QCOMPARE(lines.size(), 5); // one line a file, then the end
    // In the plain report the invalid byte is written as it is. The tab and the newline in the
    // next names are shown in the shell's $'...' form, because raw ones would be read as a column
    // or line end.
    QVERIFY(lines.contains(invalid + "\tMPQ000.txt\trenomeado"));
    QVERIFY(lines.contains("plain.txt\tMPQ001.txt\trenomeado"));
    QVERIFY(lines.contains("$'tab\\there.txt'\tMPQ002.txt\trenomeado"));
    QVERIFY(lines.contains("$'two\\nlines.txt'\tMPQ003.txt\trenomeado"));
    QVERIFY(plain.err.contains("4 arquivos serão renomeados; 0 mantêm o nome."));

    const CliRun json = runCli({QStringLiteral("--json"), QStringLiteral("-p*.txt"), path(folder)});
    QCOMPARE(json.status, 0);
    const QJsonArray files = jsonOf(json).value(QStringLiteral("files")).toArray();
    QCOMPARE(files.size(), 4);
    const QJsonObject first = files[0].toObject();
    QCOMPARE(first.value(QStringLiteral("oldName")).toString(), QStringLiteral("caf\uFFFD.txt"));
    // The readable name has a replacement character where the bad byte was, so the exact bytes
    // travel beside it in base64. The last file's name is valid UTF-8, and its object has no such
    // key.
    QCOMPARE(
        QByteArray::fromBase64(first.value(QStringLiteral("oldNameBase64")).toString().toLatin1()),
        invalid);
    const QJsonObject last = files[3].toObject();
    QCOMPARE(last.value(QStringLiteral("oldName")).toString(), QString::fromUtf8(newline));
    QVERIFY(!last.contains(QStringLiteral("oldNameBase64")));
    QCOMPARE(folder.content("MPQ000.txt"), "content of " + invalid);
}

// A batch in the home folder itself or one that renames hidden files is refused without
// --yes, touching nothing; with it, it runs. A dry run only shows.
void TestCli::askedForBatchesNeedYes_data()
{
    QTest::addColumn<bool>("home");
    QTest::addColumn<Names>("files");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("the home folder")
        << true << Names{"a.txt", "b.txt"} << QByteArray("da sua pasta pessoal");
    QTest::newRow("hidden files") << false << Names{".perfil.txt", "a.txt"}
                                  << QByteArray("arquivo oculto");
}
void TestCli::askedForBatchesNeedYes()
{
    QFETCH(bool, home);
    QFETCH(Names, files);
    QFETCH(QByteArray, reason);
    TempFolder folder;
    TempFolder elsewhere;
    QVERIFY(addFiles(folder, files));
    QProcessEnvironment env = cliEnvironment();
    // For the row about hidden files HOME is an unrelated folder, so the hidden name is the only
    // possible reason for the refusal. In the other row the home folder is the one being renamed.
    env.insert(QStringLiteral("HOME"), path(home ? folder : elsewhere));
    const QStringList batch{QStringLiteral("-p"), QStringLiteral("*.txt"), path(folder)};
    CliRun run = runCli(batch, env);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(reason) && run.err.contains("--yes"), run.err.constData());
    // The refused run is followed by a dry run and then by one with --yes on the same files. Each
    // step depends on the one before having left the folder untouched.
    QCOMPARE(folder.names(), files);
    run = runCli(QStringList{QStringLiteral("-n")} + batch, env);
    QCOMPARE(run.status, 0);
    QCOMPARE(folder.names(), files);
    run = runCli(QStringList{QStringLiteral("--yes")} + batch, env);
    QCOMPARE(run.status, 0);
    QCOMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ001.txt"}));
}

// A folder named through a link, "..", or a relative path is the folder the kernel opens
// (`ls lnk/..` lists the link target's parent), and its journal is that folder's under
// every spelling: a batch made through the link is undone through the real path, and the
// other way round.
void TestCli::folderSpellingsAreTheKernels()
{
    TempFolder root;
    QVERIFY(root.addFolder("real") && root.addFolder("real/fotos") && root.addFolder("aqui"));
    QVERIFY(root.addSymlink("lnk", "real/fotos") && root.addFile("real/fotos/a.jpg"));
    QVERIFY(root.addFile("real/r.jpg") && root.addFile("aqui/nao.jpg"));
    const QString r = path(root);
    // "lnk/.." is real/, not the folder that holds the link.
    CliRun run = runCli({QStringLiteral("-p"), QStringLiteral("*.jpg"), r + u"/lnk/.."_s});
    QCOMPARE(run.status, 0);
    QCOMPARE(root.names(), (Names{"aqui", "lnk", "real"}));
    // Shortening "lnk/.." as text would give the root folder, which holds no .jpg file, and
    // nothing would be renamed. Following the link leads to real/fotos, whose parent is real, so
    // r.jpg there is the file that gets the number.
    QVERIFY(QFile::exists(r + u"/real/MPQ000.jpg"_s) && QFile::exists(r + u"/aqui/nao.jpg"_s));
    // "/../" at the start is the root's own parent: the root.
    run = runCli({QStringLiteral("--undo"), QStringLiteral("-y"), u"/.."_s + r + u"/real"_s});
    QCOMPARE(run.status, 0);
    QVERIFY(QFile::exists(r + u"/real/r.jpg"_s));

    // Through the link, undone through the real path; then the other way round.
    for (const bool throughLink : {true, false}) {
        // Each round ends with a.jpg back under its own name, which gives the second round the
        // same starting point. The spelling with "/./" and a slash at the end must lead to the
        // same journal as the plain one.
        const QString made = throughLink ? r + u"/lnk"_s : r + u"/real/fotos"_s;
        const QString undone = throughLink ? r + u"/real/./fotos/"_s : r + u"/lnk"_s;
        run = runCli({QStringLiteral("-p"), QStringLiteral("*.jpg"), made});
        QCOMPARE(run.status, 0);
        QVERIFY(QFile::exists(r + u"/real/fotos/MPQ000.jpg"_s));
        run = runCli({QStringLiteral("--undo"), QStringLiteral("-y"), undone});
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY(QFile::exists(r + u"/real/fotos/a.jpg"_s));
    }
}

void TestCli::capacityRefusalTouchesNothing()
{
    TempFolder folder;
    Names names;
    // The letters a to k make eleven files, one more than a single digit has values.
    for (char c = 'a'; c <= 'k'; ++c)
        names.push_back(QByteArray(1, c) + ".txt");
    QVERIFY(addFiles(folder, names));

    // One digit holds ten numbers; eleven files do not fit, in the plan or the batch.
    for (const QString& mode : {QStringLiteral("-n"), QStringLiteral("--copy")}) {
        const CliRun run =
            runCli({mode, QStringLiteral("-s5"), QStringLiteral("-p*.txt"), path(folder)});
        QCOMPARE(run.status, 3);
        QVERIFY2(run.err.contains(tavrel::texts::capacityMessage().toUtf8()), run.err.constData());
        QCOMPARE(folder.names(), names);
    }
    const CliRun json = runCli(
        {QStringLiteral("--json"), QStringLiteral("-s5"), QStringLiteral("-p*.txt"), path(folder)});
    // This refusal, unlike a wrong option, still yields a JSON object, and its "end" tells a
    // script why the batch did not run.
    QCOMPARE(json.status, 3);
    QCOMPARE(jsonOf(json).value(QStringLiteral("end")).toString(),
             QStringLiteral("capacityRefused"));
    // No journal was left: there is nothing to undo.
    const CliRun undo = runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)});
    QCOMPARE(undo.status, 2);
    QVERIFY(undo.err.contains(tavrel::texts::noBatchToUndo().toUtf8()));
}

void TestCli::withoutJournalRefusesUnlessNoUndo()
{
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt", "state"}));
    // The journals' folder cannot be made under a plain file.
    QProcessEnvironment env = cliEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromUtf8(folder.pathOf("state")));

    // The journal has to exist before the first rename, or a batch could be left without a way
    // back. So the program stops here with the files as they were, and --no-undo below is the
    // user's explicit consent to go without.
    const CliRun refused = runCli({QStringLiteral("-p*.txt"), path(folder)}, env);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains("Não foi possível preparar o desfazer"), refused.err.constData());
    QCOMPARE(folder.names(), (Names{"a.txt", "state"}));

    const CliRun forced =
        runCli({QStringLiteral("--no-undo"), QStringLiteral("-p*.txt"), path(folder)}, env);
    QCOMPARE(forced.status, 0);
    QCOMPARE(folder.names(), (Names{"MPQ000.txt", "state"}));
}

void TestCli::undoesItsBatchThroughTheSession()
{
    TempFolder folder;
    QVERIFY(addFiles(folder, {"b.txt", "a.txt"}));
    QCOMPARE(runCli({QStringLiteral("-p*.txt"), path(folder)}).status, 0);
    QCOMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ001.txt"}));

    // What the window's undo calls.
    const tavrel::engine::BatchSession session;
    // The batch was made by another process, so all that this session can know about it comes from
    // the journal stored on disk. Program and test must therefore use the same place for journals.
    // The two steps are the two renamed files.
    const auto task = session.prepareUndo(folder.path());
    QVERIFY(task);
    QCOMPARE(task->plan.steps.size(), size_t(2));
    const tavrel::engine::UndoReport report = session.undo(*task);
    for (const auto& result : report.results)
        QCOMPARE(result.outcome, tavrel::engine::UndoOutcome::Undone);
    QCOMPARE(folder.names(), (Names{"a.txt", "b.txt"}));
    QCOMPARE(folder.content("a.txt"), QByteArray("content of a.txt"));
}

void TestCli::undoesTheSessionsBatch()
{
    TempFolder folder;
    QVERIFY(addFiles(folder, {"b.jpg", "a.jpg", "c.txt"}));
    // The batch as the window makes it: the found-files list, the session's prepare and run.
    const auto listing = tavrel::engine::FolderListing::read(folder.path());
    QVERIFY(listing);
    // The request states what the program would otherwise take from its options and defaults. The
    // names are passed as bytes, as the listing holds them, and not as decoded text.
    tavrel::engine::BatchRequest request;
    request.start = startAt(u"000");
    request.initialCode = QStringLiteral("MPQ");
    request.copyMode = true;
    request.folder = folder.path();
    for (const quint32 position :
         listing->matching(tavrel::engine::FilePattern(QStringLiteral("*.jpg"))))
        request.names.push_back(listing->fileName(position).bytes);
    const tavrel::engine::BatchSession session;
    tavrel::engine::PreparedBatch batch = session.prepare(request);
    // run() works on what prepare() made, so the state is checked before any file is copied.
    QCOMPARE(batch.state, tavrel::engine::PreparedBatch::State::Ready);
    session.run(batch);
    QCOMPARE(folder.names(), (Names{"MPQ000.jpg", "MPQ001.jpg", "a.jpg", "b.jpg", "c.txt"}));

    const CliRun undo = runCli({QStringLiteral("--undo"), QStringLiteral("--yes"), path(folder)});
    QCOMPARE(undo.status, 0);
    // The undo goes backwards, last copy first. The column for the new name is empty because a
    // copy is deleted and not renamed; the originals were not touched by the batch.
    QCOMPARE(undo.out, QByteArray("MPQ001.jpg\t\tcópia apagada\nMPQ000.jpg\t\tcópia apagada\n"));
    QCOMPARE(folder.names(), (Names{"a.jpg", "b.jpg", "c.txt"}));
    // Undone once, it is gone.
    QCOMPARE(runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)}).status, 2);
}

void TestCli::undoNeedsAnAnswer()
{
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt"}));
    QCOMPARE(runCli({QStringLiteral("-q"), QStringLiteral("-p*.txt"), path(folder)}).status, 0);
    // Standard input is no terminal here: without --yes, nothing is undone.
    const CliRun refused = runCli({QStringLiteral("--undo"), path(folder)});
    QCOMPARE(refused.status, 2);
    // The question is printed even though nobody can answer it, so that the log of an unattended
    // run shows what was about to happen and how many files it concerned.
    QVERIFY2(refused.err.contains("Desfazer o último lote nesta pasta? 1 arquivos voltam ao nome "
                                  "antigo."),
             refused.err.constData());
    QVERIFY(refused.err.contains("--yes"));
    QCOMPARE(folder.names(), Names{"MPQ000.txt"});
    const CliRun json = runCli(
        {QStringLiteral("--undo"), QStringLiteral("-y"), QStringLiteral("--json"), path(folder)});
    QCOMPARE(json.status, 0);
    // In the report of an undo the old name is the one the file had before the undo, here the
    // batch's MPQ000.txt, and the new name is the one it went back to.
    const QList<QStringList> undone{
        {QStringLiteral("MPQ000.txt"), QStringLiteral("a.txt"), QStringLiteral("undone")}};
    QCOMPARE(fileRows(jsonOf(json)), undone);
    QCOMPARE(folder.names(), Names{"a.txt"});
}

void TestCli::reportsEveryFailedFile()
{
    TempFolder folder;
    // Each file keeps its long extension: its new name would be longer than a name can be.
    const QByteArray extension(250, 'e');
    // A name can have 255 bytes on the usual Linux file systems. "a." and the extension make 252
    // and fit; "MPQ000." and the extension make 257 and do not.
    Names names;
    for (char c = 'a'; c <= 'f'; ++c)
        names.push_back(QByteArray(1, c) + '.' + extension);
    QVERIFY(addFiles(folder, names));
    QVERIFY(addFiles(folder, {"g.txt"}));

    const CliRun run = runCli({QStringLiteral("-p*"), path(folder)});
    QCOMPARE(run.status, 1);
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 7); // the count, then all six, not only the first five
    QCOMPARE(lines[0], QByteArray("6 de 7 arquivos não foram renomeados."));
    for (const QByteArray& name : names)
        QVERIFY(lines.contains(name + ": nome longo demais"));
    // The six failures use up the numbers 000 to 005, and the batch goes on after them: g.txt gets
    // 006. One failed file neither stops the others nor gives its number away.
    QVERIFY(run.out.contains("g.txt\tMPQ006.txt\trenomeado\n"));
    // The new name starts with a capital and sorts before the six that stayed, so the list has to
    // be sorted again before it is compared.
    names.push_back("MPQ006.txt");
    std::sort(names.begin(), names.end());
    QCOMPARE(folder.names(), names);
}

void TestCli::reportsEveryFailedUndo()
{
    TempFolder folder;
    Names names;
    for (char c = 'a'; c <= 'g'; ++c)
        names.push_back(QByteArray(1, c) + ".txt");
    QVERIFY(addFiles(folder, names));
    QCOMPARE(runCli({QStringLiteral("-q"), QStringLiteral("-p*.txt"), path(folder)}).status, 0);
    // Seven files took the old names meanwhile: none can go back.
    QVERIFY(addFiles(folder, names));

    const CliRun undo = runCli(
        {QStringLiteral("-y"), QStringLiteral("--undo"), QStringLiteral("-q"), path(folder)});
    QCOMPARE(undo.status, 1);
    // Every file, then what a later undo does with them: the report whole.
    const QList<QByteArray> lines = undo.err.trimmed().split('\n');
    // One line gives the count, seven name the files and one says what can be done next. The
    // option -q does not shorten a report of failures.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[0], QByteArray("7 de 7 arquivos não voltaram ao nome antigo."));
    for (int i = 0; i < 7; ++i)
        QVERIFY(
            lines.contains("MPQ00" + QByteArray::number(i) + ".txt: o nome antigo está ocupado"));
    QCOMPARE(lines[8],
             QByteArray("Desfazer o último lote outra vez tenta de novo os que ficaram."));
}

void TestCli::undoSaysABatchIsRunning()
{
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt"}));
    QCOMPARE(runCli({QStringLiteral("-q"), QStringLiteral("-p*.txt"), path(folder)}).status, 0);
    // The test finds the journal the way the program does, by the folder, because it needs the
    // path of the file to lock.
    const std::optional<tavrel::engine::StoredJournal> stored =
        tavrel::engine::JournalStore().latestFor(folder.path());
    QVERIFY(stored);
    {
        // Another window's batch, or undo, holds the folder's journal.
        const tavrel::platform::FileLock held(stored->path, tavrel::platform::FileLock::Wait::No);
        // The test process holds the lock while the program runs as another process, so the
        // refusal below comes from the lock alone. The enclosing block sets how long it is held.
        QVERIFY(held.isLocked());
        const CliRun refused =
            runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)});
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(tavrel::texts::batchStillRunning().toUtf8()), refused.err);
        QCOMPARE(folder.names(), Names{"MPQ000.txt"});
    }
    // The block has ended and released the lock. The same undo now succeeds, which shows that the
    // refused attempt left the journal usable.
    QCOMPARE(runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)}).status, 0);
    QCOMPARE(folder.names(), Names{"a.txt"});
}

// The batch run under a clock set behind or ahead of the system's (faketime), its undo
// under the system's: the undo compares the files' birth times with the folder's own
// stamps, not with the batch's clock. Behind, every file goes back; ahead, a file written
// anew under a new name after the batch, with the freed inode number, is still not the
// batch's, and its journal stays.
void TestCli::clockOfTheBatchChangesNothing_data()
{
    QTest::addColumn<QString>("shift");
    QTest::newRow("a day behind") << QStringLiteral("-1d");
    QTest::newRow("2 seconds behind") << QStringLiteral("-2");
    QTest::newRow("a day ahead") << QStringLiteral("+1d");
}
void TestCli::clockOfTheBatchChangesNothing()
{
    QFETCH(QString, shift);
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty())
        QSKIP("a shifted clock needs faketime (package faketime)");
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.txt", "b.txt", "c.txt"}));
    QProcessEnvironment env = cliEnvironment();
    // The sanitizers' runtime would insist on being loaded before faketime's library.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    // The program started is faketime, with tavrel-cli as its argument, so runCli() does not serve
    // here. finishCli() still does, since it only waits and collects. The undo further down runs
    // without faketime, under the real clock.
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(faketime, {QStringLiteral("-f"), shift, QStringLiteral(TAVREL_CLI_PATH),
                             QStringLiteral("-q"), QStringLiteral("-p*.txt"), path(folder)});
    const CliRun batch = finishCli(process);
    QVERIFY2(batch.status == 0, batch.err);
    QCOMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"}));

    const bool ahead = shift.startsWith(u'+');
    if (ahead) {
        // MPQ001.txt deleted and written anew: ext4 hands the freed number out again.
        struct stat before {};
        QCOMPARE(::lstat(folder.pathOf("MPQ001.txt").constData(), &before), 0);
        bool reused = false;
        // Deleting and creating is repeated until the new file has the inode number of the one
        // deleted, at most 50 times, because the file system decides which number it gives out.
        for (int tries = 0; tries < 50 && !reused; ++tries) {
            QCOMPARE(::unlink(folder.pathOf("MPQ001.txt").constData()), 0);
            QVERIFY(folder.addFile("MPQ001.txt", "written anew"));
            struct stat now {};
            reused = ::lstat(folder.pathOf("MPQ001.txt").constData(), &now) == 0 &&
                     now.st_ino == before.st_ino;
        }
        // With a different inode number the program could tell the files apart by that alone, and
        // the comparison of birth times would not be tested. So the test is skipped instead of
        // passing for the wrong reason.
        if (!reused)
            QSKIP("this file system handed out no freed inode number again");
    }
    const CliRun undo = runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)});
    if (!ahead) {
        QVERIFY2(undo.status == 0, undo.err);
        QCOMPARE(folder.names(), (Names{"a.txt", "b.txt", "c.txt"}));
        return;
    }
    QCOMPARE(undo.status, 1);
    QVERIFY2(undo.err.contains("MPQ001.txt: não é o arquivo do lote"), undo.err);
    // a.txt and c.txt are back. The file under MPQ001.txt stays with its new content, and there is
    // no b.txt, since the file that was b.txt was deleted.
    QCOMPARE(folder.names(), (Names{"MPQ001.txt", "a.txt", "c.txt"}));
    QCOMPARE(folder.content("MPQ001.txt"), QByteArray("written anew"));
    // Kept, and refused again: never removed for it.
    const CliRun again = runCli({QStringLiteral("--undo"), QStringLiteral("-y"), path(folder)});
    QCOMPARE(again.status, 1);
    QVERIFY2(again.err.contains("MPQ001.txt: não é o arquivo do lote"), again.err);
}

// A store of presets of the test's own.
QProcessEnvironment presetEnvironment(const TempFolder& config)
{
    // Runs that share this environment share one store of presets inside the test's folder, and
    // the presets of the user who runs the tests are neither read nor changed.
    QProcessEnvironment env = cliEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromUtf8(config.path()));
    return env;
}

void TestCli::presetGivesItsValuesUnderTheOptions_data()
{
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QByteArray>("after");
    const QStringList ferias{QStringLiteral("-p*.jpg"), QStringLiteral("-cFÉRIAS-"),
                             QStringLiteral("-s0001"), QStringLiteral("--order=natural")};
    // The natural order saved in the preset decides the numbers: foto2, foto9 and foto10 get 0001,
    // 0002 and 0003. notes.txt does not match the saved pattern.
    QTest::newRow("the preset alone")
        << ferias << QStringList{}
        << QByteArray("FÉRIAS-0001.jpg FÉRIAS-0002.jpg FÉRIAS-0003.jpg "
                      "notes.txt");
    QTest::newRow("a start over the preset's")
        << ferias << QStringList{QStringLiteral("-s"), QStringLiteral("0100")}
        << QByteArray("FÉRIAS-0100.jpg FÉRIAS-0101.jpg FÉRIAS-0102.jpg notes.txt");
    // Two values change and the others stay: the pattern now selects notes.txt, which is copied
    // under the preset's code and start as FÉRIAS-0001.txt, and the original remains beside it.
    QTest::newRow("a pattern and a copy over the preset")
        << ferias << QStringList{QStringLiteral("-p*.txt"), QStringLiteral("--copy")}
        << QByteArray("FÉRIAS-0001.txt foto10.jpg foto2.jpg foto9.jpg notes.txt");
    // On one command line --continue and -s are refused together. Between a preset and the command
    // line they do not clash: the one given replaces the one saved, here with the start 70.
    QTest::newRow("a start in place of the preset's continuing")
        << QStringList{QStringLiteral("-p*.jpg"), QStringLiteral("--continue"),
                       QStringLiteral("--reverse")}
        << QStringList{QStringLiteral("-s70")}
        << QByteArray("MPQ70.jpg MPQ71.jpg MPQ72.jpg notes.txt");
    // The code is replaced as well, so the series continued is that of the files themselves:
    // foto10 is the highest, and the numbers go on with 11, 12 and 13.
    QTest::newRow("continuing in place of the preset's start")
        << ferias << QStringList{QStringLiteral("--continue"), QStringLiteral("-cfoto")}
        << QByteArray("foto11.jpg foto12.jpg foto13.jpg notes.txt");
}

// A preset saved by tavrel-cli gives its values to a later run; the options given with
// it override the ones they name, the others stay the preset's. The JSON object names it.
void TestCli::presetGivesItsValuesUnderTheOptions()
{
    QFETCH(QStringList, saved);
    QFETCH(QStringList, given);
    QFETCH(QByteArray, after);
    TempFolder config;
    const QProcessEnvironment env = presetEnvironment(config);
    const CliRun save =
        runCli(QStringList{QStringLiteral("--save-preset"), QStringLiteral("Férias")} + saved, env);
    QCOMPARE(save.status, 0);
    QVERIFY2(save.out.isEmpty() && save.err.isEmpty(), save.err.constData());

    TempFolder folder;
    QVERIFY(addFiles(folder, {"foto2.jpg", "foto10.jpg", "foto9.jpg", "notes.txt"}));
    const QStringList arguments = QStringList{QStringLiteral("--preset=Férias")} + given;
    // Planning first with -n leaves the folder as it is for the batch below, and the JSON request
    // shows which preset the values came from.
    const CliRun plan = runCli(
        arguments + QStringList{QStringLiteral("-n"), QStringLiteral("--json"), path(folder)}, env);
    QCOMPARE(plan.status, 0);
    const QJsonObject request = jsonOf(plan).value(QStringLiteral("request")).toObject();
    QCOMPARE(request.value(QStringLiteral("preset")).toString(), QStringLiteral("Férias"));
    const CliRun batch = runCli(arguments + QStringList{QStringLiteral("-q"), path(folder)}, env);
    QCOMPARE(batch.status, 0);
    QCOMPARE(folder.names(), split(after));
    // Without a preset, the JSON object names none.
    const CliRun plain = runCli(
        {QStringLiteral("-p*"), QStringLiteral("-n"), QStringLiteral("--json"), path(folder)}, env);
    QVERIFY(jsonOf(plain).value(QStringLiteral("request")).toObject().value(u"preset"_s).isNull());
}

// The names in their natural order, one a line or with their values in JSON; a deleted
// preset is gone, an unknown one is refused with the names there are.
void TestCli::presetsAreListedAndDeleted()
{
    TempFolder config;
    const QProcessEnvironment env = presetEnvironment(config);
    QCOMPARE(runCli({QStringLiteral("--list-presets")}, env).out, QByteArray());
    // The names are saved in an order that is neither alphabetical nor natural, so the list below
    // cannot come out right by chance. Each preset gets the first letter of its name as code,
    // which tells them apart later.
    for (const QString& name : {u"Férias 10"_s, u"álbum"_s, u"Férias 2"_s})
        QCOMPARE(runCli({QStringLiteral("--save-preset"), name, QStringLiteral("-c"), name.left(1),
                         QStringLiteral("--companions")},
                        env)
                     .status,
                 0);
    // The blanks around the name are dropped, so this saves over "álbum" instead of adding a
    // fourth preset. A replacement is announced on standard error, while a first save is silent.
    const CliRun replaced =
        runCli({QStringLiteral("--save-preset= álbum "), QStringLiteral("-ealb")}, env);
    QCOMPARE(replaced.status, 0);
    QVERIFY2(replaced.err.contains("A predefinição \"álbum\" foi substituída."),
             replaced.err.constData());

    const CliRun listed = runCli({QStringLiteral("--list-presets")}, env);
    QCOMPARE(listed.status, 0);
    // The accented letter sorts with a, before F, and 2 comes before 10 because the numbers are
    // compared as values.
    QCOMPARE(listed.out, QByteArray("álbum\nFérias 2\nFérias 10\n"));
    const QJsonArray presets =
        jsonOf(runCli({QStringLiteral("--list-presets"), QStringLiteral("--json")}, env))
            .value(u"presets"_s)
            .toArray();
    QCOMPARE(presets.size(), 3);
    const QJsonObject album = presets.at(0).toObject();
    QCOMPARE(album.value(u"name"_s).toString(), u"álbum"_s);
    // The second save gave only an extension, so code and companions are back at their defaults.
    // Saving does not merge with the earlier values.
    QCOMPARE(album.value(u"code"_s).toString(), u"MPQ"_s); // replaced whole
    QCOMPARE(album.value(u"extension"_s).toString(), u"alb"_s);
    QCOMPARE(album.value(u"companions"_s).toBool(), false);
    QCOMPARE(presets.at(1).toObject().value(u"code"_s).toString(), u"F"_s);
    QCOMPARE(presets.at(1).toObject().value(u"companions"_s).toBool(), true);

    QCOMPARE(runCli({QStringLiteral("--delete-preset"), QStringLiteral("Férias 2")}, env).status,
             0);
    const CliRun unknown =
        runCli({QStringLiteral("--delete-preset"), QStringLiteral("Férias 2")}, env);
    // The preset was deleted by the run before, so the same command now counts as a refused
    // request. The message lists the remaining names in the same natural order as --list-presets.
    QCOMPARE(unknown.status, 2);
    QCOMPARE(unknown.err, QByteArray("tavrel-cli: Não há predefinição \"Férias 2\". As "
                                     "predefinições são:\n  álbum\n  Férias 10\n"));
    QCOMPARE(runCli({QStringLiteral("--complete"), QStringLiteral("presets")}, env).out,
             QByteArray("álbum\nFérias 10\n"));
}

// A value the preset's field cannot take gives the field's default, and standard error
// names the preset and the field; the batch goes on with the preset's other values.
void TestCli::damagedPresetValueFallsBackWithAMessage()
{
    TempFolder config;
    QFile store(QString::fromUtf8(config.pathOf("Korvane.conf")));
    QVERIFY(store.open(QIODevice::WriteOnly));
    // The store is written by hand because the program itself would refuse such values. "12a" is
    // not a number and "aleatoria" is no known order, while pattern, code and the reversed order
    // are valid. In the section's name %E3 stands for the letter ã.
    store.write("[Tavrel]\nTop=1830\n\n[Predefinicao.Cart%E3o]\nPadrao=*.jpg\nCodigo=CARTAO\n"
                "Inicio=12a\nOrdem=aleatoria\nInversa=1\n");
    // Closing writes the buffered text to disk; the program, a process of its own, could otherwise
    // find the file empty.
    store.close();
    TempFolder folder;
    QVERIFY(addFiles(folder, {"a.jpg", "b.jpg", "c.txt"}));
    const CliRun run = runCli(
        {QStringLiteral("--preset"), QStringLiteral("Cartão"), QStringLiteral("-q"), path(folder)},
        presetEnvironment(config));
    QCOMPARE(run.status, 0);
    // Each damaged field gets its own message with the field's label and the value found, and -q
    // does not hide them. The exit status is still 0 because the batch was done.
    QCOMPARE(run.err, QByteArray("tavrel-cli: A predefinição \"Cartão\" guarda um valor "
                                 "danificado em Começar a numerar (\"12a\"): vale o padrão do "
                                 "campo.\ntavrel-cli: A predefinição \"Cartão\" guarda um valor "
                                 "danificado em Ordem dos números (\"aleatoria\"): vale o padrão "
                                 "do campo.\n"));
    // The start and the order as designed, reversed as the preset says.
    QCOMPARE(folder.names(), (Names{"CARTAO000.jpg", "CARTAO001.jpg", "c.txt"}));
    // With the order reversed b.jpg comes first and gets number 000, which proves that the valid
    // values of the preset were used beside the two defaults.
    QCOMPARE(folder.content("CARTAO000.jpg"), QByteArray("content of b.jpg"));
}

// This test uses no widgets, so a QCoreApplication is enough and the test can run where there is
// no display, like the program it starts.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
