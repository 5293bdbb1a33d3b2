// The orders of the found-files list: their words and texts, the natural order of names,
// and sorting a listing by size and modification date, reversed and cut at a capacity.
#include "engine/file_order.h"
#include "engine/folder_facts.h"
#include "engine/folder_listing.h"
#include "listing_names.h"
#include "temp_folder.h"

#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::FileName;
using tavrel::platform::NameCollation;
using tavrel::platform::NameSortKey;

namespace {

// Checks how found files are put in order, on names alone and then on a real folder. Most sorting
// tests go through Names, which makes a key for each text and hands sortInOrder a list of
// positions to rearrange; natural() also calls naturalCompare on the same pair, and the two must
// agree. listingInOrder takes the orders through FolderListing, with facts read back from files
// whose sizes and times it has set. The Brazilian Portuguese collation is built once, on first
// use, so the keys in Names and the comparisons made with them come from one object.
const NameCollation& portuguese()
{
    static const NameCollation collation(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return collation;
}

// Names with their keys, as a listing holds them.
struct Names {
    std::vector<FileName> names;
    std::vector<NameSortKey> keys;
    // Each entry holds the address of its key in keys, so keys must not grow once this is filled,
    // and a copied Names would still point into the original's keys.
    std::vector<OrderedName> ordered;

    explicit Names(const QStringList& texts)
    {
        for (const QString& text : texts) {
            names.push_back(FileName::fromText(text));
            keys.push_back(portuguese().key(names.back()));
        }
        // A second loop, because push_back may move the keys and leave earlier addresses dangling;
        // they are taken only when every key is in place.
        for (size_t i = 0; i < names.size(); ++i)
            ordered.push_back({names[i].bytes, names[i].text, &keys[i]});
    }
    QStringList sorted(OrderChoice choice, std::span<const OrderFacts> facts = {},
                       size_t keep = SIZE_MAX) const
    {
        std::vector<quint32> positions;
        for (quint32 i = 0; i < names.size(); ++i)
            positions.push_back(i);
        // positions starts as 0, 1, 2 and so on, and is rearranged and shortened in place: with 40
        // names and a keep of 7, seven positions are left for the loop below. facts[i] belongs to
        // names[i].
        sortInOrder(positions, choice, ordered, facts, portuguese(), keep);
        QStringList result;
        for (quint32 p : positions)
            result << names[p].text;
        return result;
    }
};

bool setModified(const TempFolder& folder, const QByteArray& name, qint64 seconds,
                 long nanoseconds = 0)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value here.
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0) == 0;
}

} // namespace

class TestFileOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words()
    {
        const std::pair<FileOrder, QString> table[] = {
            {FileOrder::Alphabetical, u"alfabetica"_s},
            {FileOrder::Natural, u"natural"_s},
            {FileOrder::DateTaken, u"foto"_s},
            {FileOrder::Modified, u"modificacao"_s},
            {FileOrder::Size, u"tamanho"_s},
        };
        for (const auto& [order, word] : table) {
            QCOMPARE(orderWord(order), word);
            QCOMPARE(orderFromWord(word), order);
            for (bool reversed : {false, true}) {
                const OrderChoice choice{order, reversed};
                // A round trip through the stored text, in both directions of each order: what
                // orderSettingText writes, orderChoiceFromSetting must read back unchanged.
                QCOMPARE(orderChoiceFromSetting(orderSettingText(choice)), choice);
            }
        }
        // Pins the stored form itself, which the round trip cannot: a suffix changed in both
        // functions at once would still pass there.
        QCOMPARE(orderSettingText({FileOrder::Size, true}), u"tamanho-inversa"_s);
        for (const QString& unknown : {QString(), u"Natural"_s, u"data"_s, u"-inversa"_s})
            QCOMPARE(orderFromWord(unknown), FileOrder::Alphabetical);
        // An unknown stored value is the plain alphabetical order, not a reversed one.
        for (const QString& unknown : {u"-inversa"_s, u"data-inversa"_s, u"Natural"_s})
            QCOMPARE(orderChoiceFromSetting(unknown), OrderChoice{});
        QCOMPARE(orderLabel(FileOrder::Natural), u"Alfabética, 2 antes de 10"_s);
        QCOMPARE(orderLabel(FileOrder::Modified), u"Data de modificação"_s);
        QCOMPARE(orderLabel(FileOrder::DateTaken), u"Data da foto"_s);
        QCOMPARE(orderLabel(FileOrder::Size), u"Tamanho"_s);
        QCOMPARE(orderLabel(FileOrder::Alphabetical), u"Alfabética"_s);
        QCOMPARE(reversedOrderLabel(), u"Ordem inversa"_s);
    }

    void natural_data()
    {
        // In each row first must sort strictly before second, even where the numbers are equal and
        // a later rule breaks the tie.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString longRun = u"1"_s + QString(40, u'0');
        QTest::newRow("value, not digits") << u"foto2"_s << u"foto10"_s;
        // 010 and 10 are both ten, so the run ties and the b left over in the second name decides.
        // Compared digit by digit, 010 would come before 10.
        QTest::newRow("leading zeros count by value") << u"foto10"_s << u"foto010b"_s;
        QTest::newRow("equal values: the plain order") << u"foto02"_s << u"foto2"_s;
        QTest::newRow("equal values, zeros only") << u"a0"_s << u"a00"_s;
        // 2 against 10 is settled before the capital F counts; with equal values, as in the next
        // row, case decides and the small letter comes first.
        QTest::newRow("value before case") << u"foto2"_s << u"Foto10"_s;
        QTest::newRow("equal values: case") << u"foto2"_s << u"Foto2"_s;
        QTest::newRow("second run decides") << u"a1b2"_s << u"a1b10"_s;
        QTest::newRow("first run decides") << u"a2b10"_s << u"a10b2"_s;
        QTest::newRow("numbers alone") << u"9"_s << u"10"_s;
        QTest::newRow("digits before letters") << u"a1"_s << u"ab"_s;
        QTest::newRow("punctuation before digits") << u"a_1"_s << u"a1"_s;
        QTest::newRow("shorter text first") << u"foto1"_s << u"fotos1"_s;
        // 39 nines against a 1 with 40 zeros. No 64-bit integer holds either, but without leading
        // zeros the run with fewer digits is the smaller.
        QTest::newRow("run longer than any integer")
            << u"x"_s + QString(39, u'9') << u"x"_s + longRun;
        QTest::newRow("long runs, one digit apart")
            << u"x"_s + longRun + u"1"_s << u"x"_s + longRun + u"2"_s;
        QTest::newRow("long run of zeros first") << u"x"_s + QString(50, u'0') + u"7"_s << u"x7"_s;
        QTest::newRow("no digits") << u"abacate"_s << u"abacaxi"_s;
        QTest::newRow("no digits, prefix") << u"casa"_s << u"casamento"_s;
        QTest::newRow("accent aside for the value") << u"éa2"_s << u"ea10"_s;
        QTest::newRow("equal values: accent") << u"ea2"_s << u"éa2"_s;
        // Letters before the numbers decide first: ç counts as c, which comes before m, so 3
        // against 1 is never reached.
        QTest::newRow("accented letters") << u"maçã3"_s << u"mamão1"_s;
        QTest::newRow("accent and case") << u"Édson9"_s << u"edson10"_s;
        // Letters the alphabetical order takes as alike at first (the numbers decide
        // there, Straße 1 < Strasse 2 < Straße 3) are alike here too.
        QTest::newRow("ß as ss") << u"Straße 1"_s << u"Strasse 2"_s;
        QTest::newRow("ss as ß") << u"Strasse 2"_s << u"Straße 3"_s;
        QTest::newRow("ß as ss, equal values") << u"Strasse 2"_s << u"Straße 2"_s;
        QTest::newRow("Ł as L") << u"Łódź 1"_s << u"Lodz 2"_s;
        QTest::newRow("L as Ł") << u"Lodz 2"_s << u"Łódź 3"_s;
        QTest::newRow("ø as o") << u"øre 1"_s << u"ore 2"_s;
        QTest::newRow("Æ as AE") << u"Æble 1"_s << u"Aeble 2"_s;
        QTest::newRow("Đ as D") << u"Đà 1"_s << u"Da 2"_s;
        // Digits of other scripts count by their values.
        QTest::newRow("fullwidth digits") << u"foto９"_s << u"foto１０"_s;
        QTest::newRow("fullwidth after ASCII digits") << u"foto9"_s << u"foto１０"_s;
        QTest::newRow("ASCII after fullwidth digits") << u"foto９"_s << u"foto10"_s;
        QTest::newRow("Arabic-Indic digits") << u"صورة٢"_s << u"صورة١٠"_s;
        QTest::newRow("fullwidth zeros count by value") << u"a１０"_s << u"a０１１"_s;
    }
    void natural()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const FileName a = FileName::fromText(first);
        const FileName b = FileName::fromText(second);
        QVERIFY(naturalCompare(portuguese(), a, b) < 0);
        QVERIFY(naturalCompare(portuguese(), b, a) > 0);
        QCOMPARE(naturalCompare(portuguese(), a, a), 0);
        // The same two names sorted among others of the other kind of key (ASCII names
        // get byte keys, others the collation's): the order is one.
        const Names both({second, first, u"zzz"_s, u"zzzé"_s});
        // The later name was put in first, so a list left as it was given would fail.
        const QStringList sorted = both.sorted({FileOrder::Natural, false});
        QVERIFY(sorted.indexOf(first) < sorted.indexOf(second));
    }

    void naturalFollowsTheAlphabetsLetters()
    {
        // Where the locale sets a letter apart, so does the natural order: in Danish Æ
        // comes after Z, so the numbers no longer decide between Æble and Aeble.
        const NameCollation danish(QLocale(QLocale::Danish, QLocale::Denmark));
        const FileName ae = FileName::fromText(u"Æble 1"_s);
        const FileName aeble = FileName::fromText(u"Aeble 2"_s);
        const FileName zebra = FileName::fromText(u"Zebra 3"_s);
        // 1 is less than 2, yet Æble 1 comes last of the three here. Under Portuguese, where Æ is
        // taken as AE, the same pair turns round.
        QVERIFY(naturalCompare(danish, aeble, ae) < 0);
        QVERIFY(naturalCompare(danish, zebra, ae) < 0);
        QVERIFY(naturalCompare(portuguese(), ae, aeble) < 0);
    }

    void naturalKeysAgree()
    {
        // ASCII names sorted alone (byte keys) and beside a name that is not ASCII (the
        // collation's keys): their order is the same.
        const QStringList ascii = {u"img_10.jpg"_s, u"IMG_9.jpg"_s,  u"img-2.jpg"_s,
                                   u"img 3.jpg"_s,  u"img_09.jpg"_s, u"img.jpg"_s,
                                   u"1.jpg"_s,      u"_1.jpg"_s,     u"img_9a.jpg"_s,
                                   u"img_9.JPG"_s,  u"Img10.jpg"_s,  u"img_0010.jpg"_s};
        const QStringList alone = Names(ascii).sorted({FileOrder::Natural, false});
        QStringList beside =
            Names(ascii + QStringList{u"ímg_5.jpg"_s}).sorted({FileOrder::Natural, false});
        // ímg_5.jpg must land where its value puts it, right before the first of the nines; that
        // is img_09.jpg, as the tie between equal values puts the zero first.
        QCOMPARE(beside.indexOf(u"ímg_5.jpg"_s), beside.indexOf(u"img_09.jpg"_s) - 1);
        beside.removeAll(u"ímg_5.jpg"_s);
        QCOMPARE(alone, beside);
        QCOMPARE(alone.first(), u"_1.jpg"_s);
        // img 3.jpg comes before img-2.jpg though 3 is more than 2: the space and the hyphen
        // differ before the numbers are reached.
        QCOMPARE(alone.mid(1, 2), (QStringList{u"1.jpg"_s, u"img 3.jpg"_s}));
    }

    void factOrders()
    {
        // Sizes and modification times given; ties fall back to the alphabetical order
        // of the names, and reversing reverses that too.
        const Names names({u"b"_s, u"a"_s, u"C"_s, u"d"_s});
        std::vector<OrderFacts> facts(4);
        // b and a tie in size and in time, so their names settle them. C shares their second but
        // is one nanosecond older, and d is the oldest by its seconds, although its nanoseconds
        // are the largest.
        const qint64 sizes[] = {10, 10, 5, 20};
        const qint64 seconds[] = {100, 100, 100, 50};
        const qint64 nanoseconds[] = {2, 2, 1, 9};
        for (size_t i = 0; i < 4; ++i) {
            facts[i].known = true;
            facts[i].size = sizes[i];
            facts[i].modifiedSeconds = seconds[i];
            facts[i].modifiedNanoseconds = nanoseconds[i];
        }
        QCOMPARE(names.sorted({FileOrder::Size, false}, facts),
                 (QStringList{u"C"_s, u"a"_s, u"b"_s, u"d"_s}));
        QCOMPARE(names.sorted({FileOrder::Size, true}, facts),
                 (QStringList{u"d"_s, u"b"_s, u"a"_s, u"C"_s}));
        QCOMPARE(names.sorted({FileOrder::Modified, false}, facts),
                 (QStringList{u"d"_s, u"C"_s, u"a"_s, u"b"_s}));
        QCOMPARE(names.sorted({FileOrder::Alphabetical, true}, facts),
                 (QStringList{u"d"_s, u"C"_s, u"b"_s, u"a"_s}));
        // Without facts the names alone decide.
        QCOMPARE(names.sorted({FileOrder::Size, false}),
                 (QStringList{u"a"_s, u"b"_s, u"C"_s, u"d"_s}));
        // A file gone since the listing comes first.
        facts[3].known = false;
        // d has the largest size, 20, so its first place can come only from known being false.
        QCOMPARE(names.sorted({FileOrder::Size, false}, facts).first(), u"d"_s);
    }

    void cutFollowsOrder()
    {
        QStringList texts;
        std::vector<OrderFacts> facts;
        for (int i = 0; i < 40; ++i) {
            // 17 shares no factor with 40, so this gives every number from 0 to 39 once, out of
            // order: 0, 17, 34, 11 and so on.
            texts << u"f%1"_s.arg((i * 17) % 40);
            OrderFacts f;
            f.known = true;
            // Five sizes for 40 files make groups of eight, so a cut at 7 falls inside a group of
            // equal sizes and the names must choose which files stay.
            f.size = (i * 7) % 5;
            f.modifiedSeconds = (i * 11) % 13;
            facts.push_back(f);
        }
        const Names names(texts);
        for (FileOrder order :
             {FileOrder::Alphabetical, FileOrder::Natural, FileOrder::Size, FileOrder::Modified}) {
            for (bool reversed : {false, true}) {
                const OrderChoice choice{order, reversed};
                const QStringList all = names.sorted(choice, facts);
                // A cut list must be the start of the full one, so the cut has to respect the
                // whole order, ties and reversal included.
                QCOMPARE(names.sorted(choice, facts, 7), all.mid(0, 7));
            }
        }
        QCOMPARE(names.sorted({FileOrder::Natural, false}, facts, 3),
                 (QStringList{u"f0"_s, u"f1"_s, u"f2"_s}));
        QCOMPARE(names.sorted({FileOrder::Natural, true}, facts, 3),
                 (QStringList{u"f39"_s, u"f38"_s, u"f37"_s}));
    }

    void listingInOrder()
    {
        // A real folder: the listing sorts the matching files by the facts read from it.
        TempFolder folder;
        QVERIFY(folder.isValid());
        QVERIFY(folder.addFile("foto10.jpg", QByteArray(300, 'x')));
        QVERIFY(folder.addFile("foto2.jpg", QByteArray(100, 'x')));
        QVERIFY(folder.addFile("Foto1.jpg", QByteArray(200, 'x')));
        QVERIFY(folder.addFile("notas.txt", QByteArray(50, 'x')));
        // Times are set after the files are written, as writing would set them anew. foto10.jpg
        // and Foto1.jpg lie 2 nanoseconds apart in one second, so the temporary folder must be on
        // a file system that keeps such differences.
        QVERIFY(setModified(folder, "foto10.jpg", 1000000, 5));
        QVERIFY(setModified(folder, "foto2.jpg", 3000000));
        QVERIFY(setModified(folder, "Foto1.jpg", 1000000, 7));
        auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        const FilePattern jpg(u"*.jpg"_s);
        QCOMPARE(namesAt(*listing, listing->matching(jpg)),
                 (QStringList{u"Foto1.jpg"_s, u"foto10.jpg"_s, u"foto2.jpg"_s}));
        QCOMPARE(namesAt(*listing, listing->matching(jpg, {FileOrder::Natural, false})),
                 (QStringList{u"Foto1.jpg"_s, u"foto2.jpg"_s, u"foto10.jpg"_s}));
        DateTakenCache cache;
        const FolderFacts facts = readFolderFacts(*listing, false, cache);
        QVERIFY(!facts.cancelled);
        // One entry for each file of the listing, notas.txt too although *.jpg leaves it out: the
        // facts run parallel to the listing, not to the matches.
        QCOMPARE(facts.files.size(), listing->fileCount());
        QCOMPARE(namesAt(*listing, listing->matching(jpg, {FileOrder::Size, false}, facts.files)),
                 (QStringList{u"foto2.jpg"_s, u"Foto1.jpg"_s, u"foto10.jpg"_s}));
        // Newest first: foto2.jpg at 3000000 seconds, then Foto1.jpg with 7 nanoseconds before
        // foto10.jpg with 5. If those two tied, the reversed names would put foto10.jpg ahead.
        QCOMPARE(
            namesAt(*listing, listing->matching(jpg, {FileOrder::Modified, true}, facts.files)),
            (QStringList{u"foto2.jpg"_s, u"Foto1.jpg"_s, u"foto10.jpg"_s}));
        // The alphabetical order asked for after another is still the plain one.
        QCOMPARE(namesAt(*listing, listing->matching(jpg)),
                 (QStringList{u"Foto1.jpg"_s, u"foto10.jpg"_s, u"foto2.jpg"_s}));
        QCOMPARE(
            namesAt(*listing, listing->matching(FilePattern(u"*.*"_s), {FileOrder::Natural, true})),
            (QStringList{u"notas.txt"_s, u"foto10.jpg"_s, u"foto2.jpg"_s, u"Foto1.jpg"_s}));
    }
};

// Makes a main with a QCoreApplication, so no display is needed. The include after it brings in
// the moc code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFileOrder)
#include "tst_file_order.moc"
