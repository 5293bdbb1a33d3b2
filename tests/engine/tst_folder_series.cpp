// Continuing a folder's numbering, on real folders: the number after the highest name
// made of the initial code and digits, its width kept, and the folders with no series or
// a series at its end.
#include "engine/batch_form.h"
#include "engine/folder_series.h"
#include "temp_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;

// Each row of series_data lists the names in a real folder and the numbering expected from them.
// The series test reads that folder twice, directly through readFolderSeries and again through
// BatchForm::takeStartFromFolder, and both must give the same next text. Case folding is tested on
// plain byte names instead, since whether a real folder ignores case depends on the file system it
// lies on.
class TestFolderSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void series_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("highest");
        // The states travel through the table as int; series() casts the state it reads the same
        // way before comparing.
        const int continues = int(FolderSeries::State::Continues);
        const int none = int(FolderSeries::State::None);
        const int ended = int(FolderSeries::State::Ended);
        // 41 is above 12 and 7, so MPQ0041.jpg gives both the number and the width: 41 + 1 at
        // width 4 is 0042.
        QTest::newRow("the highest, its width kept")
            << QStringList{u"MPQ0007.jpg"_s, u"MPQ0041.jpg"_s, u"MPQ12.txt"_s, u"foto.jpg"_s}
            << u"MPQ"_s << continues << u"0042"_s << u"MPQ0041.jpg"_s;
        // The digits end at the first dot, so the double ending .CR2.xmp does not hide the 41.
        QTest::newRow("a companion's ending and a name without one")
            << QStringList{u"MPQ0041.CR2.xmp"_s, u"MPQ0039"_s} << u"MPQ"_s << continues << u"0042"_s
            << u"MPQ0041.CR2.xmp"_s;
        // A subfolder takes up a number as a file does. The highest comes back without the slash,
        // which is only this table's mark for a folder.
        QTest::newRow("a folder's name") << QStringList{u"MPQ0041.jpg"_s, u"MPQ0050/"_s} << u"MPQ"_s
                                         << continues << u"0051"_s << u"MPQ0050"_s;
        QTest::newRow("the width grows with the number")
            << QStringList{u"MPQ999.jpg"_s} << u"MPQ"_s << continues << u"1000"_s
            << u"MPQ999.jpg"_s;
        // All three names stand for 41, and the widest sits in the middle of the list, so taking
        // the first or the last of equals would fail.
        QTest::newRow("of equal numbers the widest")
            << QStringList{u"MPQ41.jpg"_s, u"MPQ0041.jpg"_s, u"MPQ041.jpg"_s} << u"MPQ"_s
            << continues << u"0042"_s << u"MPQ0041.jpg"_s;
        // x0050.jpg has the higher number, but with no code the name must begin with a digit.
        QTest::newRow("an empty code: names of digits")
            << QStringList{u"0041.jpg"_s, u"x0050.jpg"_s} << QString() << continues << u"0042"_s
            << u"0041.jpg"_s;
        QTest::newRow("letters after the digits are no series")
            << QStringList{u"MPQ0041a.jpg"_s, u"MPQ.jpg"_s, u"MPQX1.jpg"_s} << u"MPQ"_s << none
            << QString() << QString();
        QTest::newRow("another code")
            << QStringList{u"ABC0041.jpg"_s} << u"MPQ"_s << none << QString() << QString();
        QTest::newRow("another case, where names keep their case")
            << QStringList{u"mpq0050.jpg"_s} << u"MPQ"_s << none << QString() << QString();
        // 99999 + 1 needs six digits and a start holds five at most, so there is no next; the
        // highest name is still reported.
        QTest::newRow("at 99999 it cannot go on")
            << QStringList{u"MPQ99999.jpg"_s, u"MPQ00001.jpg"_s} << u"MPQ"_s << ended << QString()
            << u"MPQ99999.jpg"_s;
        // The number is only 41, but keeping its width of six would not fit a start's five digits.
        QTest::newRow("six digits do not fit the start")
            << QStringList{u"MPQ000041.jpg"_s} << u"MPQ"_s << ended << QString()
            << u"MPQ000041.jpg"_s;
        // 22 digits exceed even a 64-bit integer, so the run must count as ended and not wrap
        // round to a small number.
        QTest::newRow("a run of digits past any number")
            << QStringList{u"MPQ1234567890123456789012.jpg"_s} << u"MPQ"_s << ended << QString()
            << u"MPQ1234567890123456789012.jpg"_s;
    }
    void series()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, code);
        QFETCH(int, state);
        QFETCH(QString, next);
        QFETCH(QString, highest);
        TempFolder folder;
        // A name ending in "/" is a folder's: it holds its name as a file would.
        for (const QString& name : names)
            QVERIFY(name.endsWith(u'/') ? folder.addFolder(name.chopped(1).toUtf8())
                                        : folder.addFile(name.toUtf8()));
        const FolderSeries series = readFolderSeries(folder.path(), code);
        QCOMPARE(int(series.state), state);
        QCOMPARE(QString::fromUtf8(series.highest), highest);
        if (series.state == FolderSeries::State::Continues)
            QCOMPARE(series.next.text(), next);

        // The form's start mode takes it as its start text, and leaves it otherwise.
        BatchForm form;
        form.initialCode = code;
        // No row expects 7 as its next number, so a start left alone is told from one taken from
        // the folder.
        form.startText = u"7"_s;
        form.startMode = StartMode::ContinueFolder;
        form.takeStartFromFolder(folder.path());
        QCOMPARE(form.startText, next.isEmpty() ? u"7"_s : next);
    }

    // Where the folder's names ignore case, mpq0041.jpg continues the series of MPQ.
    void caseFoldingNames()
    {
        // Folded, both names belong to the series and 41 beats 7; with case kept only MPQ0007.JPG
        // starts with the code.
        const std::vector<QByteArray> names{"mpq0041.jpg", "MPQ0007.JPG"};
        const FolderSeries folded = seriesAmong(names, u"MPQ", true);
        QCOMPARE(folded.state, FolderSeries::State::Continues);
        QCOMPARE(folded.next, (StartNumber{42, 4}));
        QCOMPARE(folded.highest, QByteArray("mpq0041.jpg"));
        QCOMPARE(seriesAmong(names, u"MPQ", false).highest, QByteArray("MPQ0007.JPG"));
    }

    void unreadableFolderHoldsNone()
    {
        // The state alone does not tell a folder that cannot be read from one without a series.
        QCOMPARE(readFolderSeries("/nonexistent/tavrel", u"MPQ").state, FolderSeries::State::None);
    }
};

QTEST_GUILESS_MAIN(TestFolderSeries)
#include "tst_folder_series.moc"
