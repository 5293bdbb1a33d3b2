// The found files a list of names gives (tavrel-cli --files-from, the order set by hand
// in the preview), on real folders: exactly the files named, in the list's order, the
// names refused with why, companions placed by the first member the list names; and
// whether two readings of a folder found the same files.
#include "engine/companion_groups.h"
#include "engine/found_files.h"
#include "temp_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using Names = std::vector<QByteArray>;
using Problem = ListedNameProblem;

// Lets the refusals be a column of a test table, whose values QTest keeps by their meta type.
Q_DECLARE_METATYPE(std::vector<ListedNameRefusal>)

namespace {

// Splitting keeps empty parts, so " IMG_2.JPG  " becomes four names, three of them empty. The row
// on empty names needs them to reach findListedFiles. No name in a table can hold a blank.
Names splitNames(const char* text)
{
    Names names;
    for (const QByteArray& name : QByteArray(text).split(' '))
        names.push_back(name);
    return names;
}

// The found files by group (each its names joined by blanks), or one name a file.
QStringList unitsOf(const FoundFiles& found)
{
    QStringList units;
    // Without groups groupStarts is empty, and each position is then a unit of its own.
    const size_t groups =
        found.groupStarts.empty() ? found.positions.size() : found.groupStarts.size();
    for (size_t g = 0; g < groups; ++g) {
        // A group ends where the next one starts, the last at the end of the positions: starts 0
        // and 1 with four positions give one file, then a group of three.
        const size_t start = found.groupStarts.empty() ? g : size_t(found.groupStarts[g]);
        const size_t end = found.groupStarts.empty()          ? g + 1
                           : g + 1 < found.groupStarts.size() ? size_t(found.groupStarts[g + 1])
                                                              : found.positions.size();
        QStringList members;
        for (size_t i = start; i < end; ++i)
            members << found.listing->fileName(found.positions[i]).text;
        units << members.join(u' ');
    }
    return units;
}

} // namespace

// The table test builds the same folder for each row, runs findListedFiles on its listing and
// compares the units, flattened to text by unitsOf, and the refusals. The second test compares
// successive readings of one folder while it changes, each listing standing for the folder as it
// was when read.
class TestListedFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listGivesTheFilesAndTheOrder_data()
    {
        QTest::addColumn<QByteArray>("list"); // the names, blank-separated
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("companions");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<std::vector<ListedNameRefusal>>("refused");
        // The folder: IMG_1.JPG, IMG_1.CR2, IMG_1.xmp, IMG_2.JPG, IMG_3.JPG, notes.txt,
        // and the folder album.
        QTest::newRow("the list's order, the files it leaves out not taken")
            << QByteArray("IMG_3.JPG IMG_1.JPG") << u"*.jpg"_s << false
            << QStringList{u"IMG_3.JPG"_s, u"IMG_1.JPG"_s} << std::vector<ListedNameRefusal>{};
        QTest::newRow("empty names, as the end of the last line gives, are no names")
            << QByteArray(" IMG_2.JPG  ") << u"*.jpg"_s << false << QStringList{u"IMG_2.JPG"_s}
            << std::vector<ListedNameRefusal>{};
        // IMG_2.JPG comes three times: the first is taken, the second refused as Twice, the third
        // adds nothing. nope.jpg is likewise refused once. The pattern ignores case but the listed
        // names do not, so img_3.jpg is no file here.
        QTest::newRow("every refusal, each name once, in the list's order")
            << QByteArray("nope.jpg IMG_2.JPG album notes.txt IMG_2.JPG img_3.jpg IMG_2.JPG "
                          "nope.jpg")
            << u"*.jpg"_s << false << QStringList{u"IMG_2.JPG"_s}
            << std::vector<ListedNameRefusal>{{"nope.jpg", Problem::NoSuchFile},
                                              {"album", Problem::Folder},
                                              {"notes.txt", Problem::NotMatched},
                                              {"IMG_2.JPG", Problem::Twice},
                                              {"img_3.jpg", Problem::NoSuchFile}};
        // The pattern matches only IMG_1.JPG; its companions follow it though neither the list nor
        // the pattern names them.
        QTest::newRow("a group comes whole where the list names its first file")
            << QByteArray("IMG_2.JPG IMG_1.JPG") << u"*.jpg"_s << true
            << QStringList{u"IMG_2.JPG"_s, u"IMG_1.JPG IMG_1.CR2 IMG_1.xmp"_s}
            << std::vector<ListedNameRefusal>{};
        // IMG_1.xmp fixes the group's place, second, while the matched IMG_1.JPG still leads it.
        // The later mentions of the JPG and the CR2 fall inside a group already taken and are not
        // refused as Twice.
        QTest::newRow("a companion the pattern leaves out brings its group; members are one")
            << QByteArray("IMG_3.JPG IMG_1.xmp IMG_2.JPG IMG_1.JPG IMG_1.CR2") << u"*.jpg"_s << true
            << QStringList{u"IMG_3.JPG"_s, u"IMG_1.JPG IMG_1.CR2 IMG_1.xmp"_s, u"IMG_2.JPG"_s}
            << std::vector<ListedNameRefusal>{};
        // Both named files match, so the list's order decides between them; the xmp, matched but
        // not named, comes after.
        QTest::newRow("the group's first file is the first the pattern matches of those named")
            << QByteArray("IMG_1.CR2 IMG_1.JPG") << u"*.*"_s << true
            << QStringList{u"IMG_1.CR2 IMG_1.JPG IMG_1.xmp"_s} << std::vector<ListedNameRefusal>{};
        // The xmp is accepted because its group holds IMG_1.CR2, which matches; notes.txt has no
        // such companion.
        QTest::newRow("a file of no matched group is refused with companions too")
            << QByteArray("notes.txt IMG_1.xmp") << u"*.cr2"_s << true
            << QStringList{u"IMG_1.CR2 IMG_1.JPG IMG_1.xmp"_s}
            << std::vector<ListedNameRefusal>{{"notes.txt", Problem::NotMatched}};
    }
    void listGivesTheFilesAndTheOrder()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, pattern);
        QFETCH(bool, companions);
        QFETCH(QStringList, units);
        QFETCH(std::vector<ListedNameRefusal>, refused);
        TempFolder folder;
        for (const char* name :
             {"IMG_1.JPG", "IMG_1.CR2", "IMG_1.xmp", "IMG_2.JPG", "IMG_3.JPG", "notes.txt"})
            QVERIFY(folder.addFile(name));
        // A real subfolder is what makes album a Folder refusal and not a NoSuchFile.
        QVERIFY(folder.addFolder("album"));
        const auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        // The keys are made for every row but handed over only where companions count; a null
        // pointer asks for single files.
        const CompanionKeys keys(*listing);
        std::vector<ListedNameRefusal> problems;
        const FoundFiles found = findListedFiles(listing, FilePattern(pattern), splitNames(list),
                                                 companions ? &keys : nullptr, &problems);
        QCOMPARE(unitsOf(found), units);
        QCOMPARE(problems, refused);
        // Refused names are reported in problems alone and do not count as left out.
        QCOMPARE(found.leftOut, qsizetype(0));
    }

    // Two readings find the same files while only their contents, their times or the
    // subfolders change; a file added, removed or renamed makes them differ.
    void readingsCompareByTheirFiles()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a.jpg") && folder.addFile("b.jpg"));
        const auto first = FolderListing::read(folder.path());
        QVERIFY(folder.addFolder("album"));
        QVERIFY(::truncate(folder.pathOf("a.jpg").constData(), 10) == 0);
        const auto same = FolderListing::read(folder.path());
        QVERIFY(first->hasSameFilesAs(*same));
        // The rename leaves the count at two files, so only a comparison of the names can tell the
        // readings apart.
        QVERIFY(::rename(folder.pathOf("b.jpg").constData(), folder.pathOf("c.jpg").constData()) ==
                0);
        const auto renamed = FolderListing::read(folder.path());
        QVERIFY(!first->hasSameFilesAs(*renamed));
        // Compared with the reading after the rename, the folder now has a, b and c against a and
        // c: an addition and nothing else.
        QVERIFY(folder.addFile("b.jpg"));
        const auto added = FolderListing::read(folder.path());
        QVERIFY(!renamed->hasSameFilesAs(*added));
    }
};

QTEST_GUILESS_MAIN(TestListedFiles)
#include "tst_listed_files.moc"
