// tavrel-cli --files-from on real folders: the files a list names numbered in its order,
// from a file or the standard input, one a line or ended by NUL, names by their bytes;
// every refusal, which touches nothing; and the JSON plan fed back as the list, whose dry
// run and batch give what the plan showed.
#include "cli_runner.h"
#include "temp_folder.h"

#include <QJsonArray>
#include <QTest>
#include <sys/stat.h>

using Names = std::vector<QByteArray>;
using namespace Qt::StringLiterals;

namespace {

QString path(const TempFolder& folder)
{
    return QString::fromUtf8(folder.path());
}

CliRun runWithInput(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    startCli(process, arguments);
    process.write(input);
    process.closeWriteChannel();
    return finishCli(process);
}

// A file's exact name in the JSON object: its text, or its bytes when it is not UTF-8.
QByteArray nameIn(const QJsonObject& file, const QString& key)
{
    const QJsonValue bytes = file.value(key + u"Base64"_s);
    return bytes.isString() ? QByteArray::fromBase64(bytes.toString().toLatin1())
                            : file.value(key).toString().toUtf8();
}

// Each file's old name, new name, outcome and group: what a plan and its batch share.
QList<QByteArrayList> rowsOf(const CliRun& run)
{
    QList<QByteArrayList> rows;
    for (const QJsonValue& value : jsonOf(run).value(u"files"_s).toArray()) {
        const QJsonObject file = value.toObject();
        rows << QByteArrayList{nameIn(file, u"oldName"_s), nameIn(file, u"newName"_s),
                               file.value(u"outcome"_s).toString().toUtf8(),
                               file.value(u"group"_s).toString().toUtf8()};
    }
    return rows;
}

} // namespace

class TestCliFilesFrom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exactly the files named get numbers, in the list's order; the others are left alone.
    void numbersTheListedFilesInTheirOrder_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("fromInput");
        QTest::addColumn<Names>("numbered"); // the old names, in the order of their numbers
        QTest::newRow("a line a name, from a file, a name not UTF-8")
            << QByteArray("c.jpg\ncaf\xe9.jpg\na.jpg\n") << QStringList() << false
            << Names{"c.jpg", "caf\xe9.jpg", "a.jpg"};
        QTest::newRow("ended by NUL, from the standard input, a name holding a newline")
            << QByteArray("two\nlines.jpg\0b.jpg\0", 20) << QStringList{u"-0"_s} << true
            << Names{"two\nlines.jpg", "b.jpg"};
        QTest::newRow("the last line without its end")
            << QByteArray("b.jpg\na.jpg") << QStringList() << true << Names{"b.jpg", "a.jpg"};
    }
    void numbersTheListedFilesInTheirOrder()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, options);
        QFETCH(bool, fromInput);
        QFETCH(Names, numbered);
        TempFolder folder, lists;
        const Names files{"a.jpg", "b.jpg", "c.jpg", "caf\xe9.jpg", "two\nlines.jpg"};
        for (const QByteArray& name : files)
            QVERIFY(folder.addFile(name, "content of " + name));
        QVERIFY(lists.addFile("list", list));
        const QStringList arguments =
            options + QStringList{u"-q"_s, u"-p*.jpg"_s, u"--files-from"_s,
                                  fromInput ? u"-"_s : QString::fromUtf8(lists.pathOf("list")),
                                  path(folder)};
        const CliRun run = runWithInput(arguments, fromInput ? list : QByteArray());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        Names after;
        for (size_t i = 0; i < numbered.size(); ++i) {
            const QByteArray name = "MPQ00" + QByteArray::number(qulonglong(i)) + ".jpg";
            QCOMPARE(folder.content(name), "content of " + numbered[i]);
            after.push_back(name);
        }
        for (const QByteArray& name : files) {
            if (std::find(numbered.begin(), numbered.end(), name) == numbered.end())
                after.push_back(name);
        }
        std::sort(after.begin(), after.end());
        QCOMPARE(folder.names(), after);
    }

    // A list that names what the batch may not take is refused whole, with every name
    // that offends and why, and so are the options that cannot go with it: status 2,
    // nothing touched, the dry run's as well.
    void refusalsTouchNothing_data()
    {
        QTest::addColumn<QStringList>("arguments"); // LIST: the list file, FOLDER
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::newRow("each name the batch may not take")
            << QStringList{u"-p*.jpg"_s, u"--files-from=LIST"_s, u"FOLDER"_s}
            << QByteArray("a.jpg\nnope.jpg\nalbum\nnotes.txt\na.jpg\ncaf\xe9.jpg\nb.jpg\n")
            << QByteArrayList{"A lista de --files-from foi recusada, sem tocar em nenhum arquivo:",
                              "\nnope.jpg: nenhum arquivo da pasta tem esse nome\n",
                              "\nalbum: é uma pasta\n",
                              "\nnotes.txt: o padrão '*.jpg' não o escolhe\n",
                              "\na.jpg: aparece mais de uma vez na lista\n",
                              "\ncaf\xe9.jpg: nenhum arquivo da pasta tem esse nome\n"};
        QTest::newRow("the same refusal in a dry run")
            << QStringList{u"-n"_s, u"-p*.jpg"_s, u"--files-from"_s, u"LIST"_s, u"FOLDER"_s}
            << QByteArray("b.jpg\nalbum\n") << QByteArrayList{"\nalbum: é uma pasta\n"};
        QTest::newRow("with --order")
            << QStringList{u"-p*.jpg"_s, u"--order=natural"_s, u"--files-from"_s, u"LIST"_s,
                           u"FOLDER"_s}
            << QByteArray("b.jpg\n")
            << QByteArrayList{"--files-from dá a ordem dos números: não combina com --order nem "
                              "com --reverse."};
        QTest::newRow("with --reverse")
            << QStringList{u"--reverse"_s, u"-p*.jpg"_s, u"--files-from"_s, u"LIST"_s, u"FOLDER"_s}
            << QByteArray("b.jpg\n") << QByteArrayList{"não combina com --order nem com --reverse"};
        QTest::newRow("-0 without a list")
            << QStringList{u"-0"_s, u"-p*.jpg"_s, u"FOLDER"_s} << QByteArray()
            << QByteArrayList{"-0 só vale com --files-from."};
        QTest::newRow("a list that cannot be read")
            << QStringList{u"-p*.jpg"_s, u"--files-from"_s, u"LIST/none"_s, u"FOLDER"_s}
            << QByteArray() << QByteArrayList{"Não é possível ler a lista '", "/list/none'"};
    }
    void refusalsTouchNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, list);
        QFETCH(QByteArrayList, lines);
        TempFolder folder, lists;
        QVERIFY(folder.addFile("a.jpg") && folder.addFile("b.jpg") && folder.addFile("notes.txt"));
        QVERIFY(folder.addFolder("album"));
        QVERIFY(lists.addFile("list", list));
        const Names before = folder.names();
        arguments.replaceInStrings(u"LIST"_s, QString::fromUtf8(lists.pathOf("list")));
        arguments.replaceInStrings(u"FOLDER"_s, path(folder));
        const CliRun run = runCli(arguments);
        QCOMPARE(run.status, 2);
        for (const QByteArray& line : lines)
            QVERIFY2(run.err.contains(line), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QCOMPARE(folder.names(), before);
    }

    // The JSON plan's current names, in order, given back as the list: its dry run shows
    // the same plan, and its batch does what both showed, companions and a name that is
    // not UTF-8 included.
    void planFedBackGivesTheSameBatch()
    {
        TempFolder folder;
        const QByteArray invalid("caf\xe9.jpg");
        struct File {
            QByteArray name;
            int size;
        };
        for (const File& file : {File{"IMG_1.JPG", 300}, File{"IMG_1.CR2", 1}, File{invalid, 100},
                                 File{"IMG_2.jpg", 200}, File{"MPQ001.jpg", 400}})
            QVERIFY(folder.addFile(file.name, QByteArray(file.size, 'x')));
        const QStringList common{u"--json"_s, u"--companions"_s, u"-p*.jpg"_s};
        const CliRun plan =
            runCli(QStringList{u"-n"_s, u"--order=tamanho"_s} + common + QStringList{path(folder)});
        QCOMPARE(plan.status, 0);
        QByteArray list;
        for (const QByteArrayList& row : rowsOf(plan))
            list += row.at(0) + '\0';

        const QStringList fed = common + QStringList{u"-0"_s, u"--files-from=-"_s, path(folder)};
        const CliRun dryRun = runWithInput(QStringList{u"-n"_s} + fed, list);
        QCOMPARE(dryRun.status, 0);
        QCOMPARE(rowsOf(dryRun), rowsOf(plan));
        QCOMPARE(jsonOf(dryRun).value(u"request"_s).toObject().value(u"filesFrom"_s).toString(),
                 u"-"_s);
        const CliRun batch = runWithInput(fed, list);
        QCOMPARE(batch.status, 0);
        QCOMPARE(rowsOf(batch), rowsOf(plan));
        // By size: the invalid name, IMG_2.jpg (which skips the taken MPQ001.jpg), the
        // group of IMG_1, then MPQ001.jpg itself.
        QCOMPARE(rowsOf(batch).at(0), (QByteArrayList{invalid, "MPQ000.jpg", "renamed", ""}));
        QCOMPARE(folder.names(),
                 (Names{"MPQ000.jpg", "MPQ002.jpg", "MPQ003.CR2", "MPQ003.JPG", "MPQ004.jpg"}));
        QCOMPARE(folder.content("MPQ003.CR2"), QByteArray(1, 'x'));
    }
};

QTEST_GUILESS_MAIN(TestCliFilesFrom)
#include "tst_cli_files_from.moc"
