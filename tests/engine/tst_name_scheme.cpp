// The name scheme: capacity check, start number, counter width and new names.
#include "engine/name_scheme.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;

// The tests follow a number from the start field to the finished name: its text is read into value
// and width, checked against the number of files, widened where the counter outgrows it, and
// joined with code and extension. Most are tables run by a slot of the same name. isNewName is
// checked against newName on the same input, so the two cannot drift apart unnoticed.
class TestNameScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capacity_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("accepted");
        // The rule is start plus files against the largest number of the start's width: 9 + 1 = 10
        // is past 9, while 8 + 1 = 9 still fits.
        QTest::newRow("9 + 1 > 9") << u"9"_s << 1 << false;
        QTest::newRow("8 + 1") << u"8"_s << 1 << true;
        QTest::newRow("0 with 9 files") << u"0"_s << 9 << true;
        QTest::newRow("0 with 10 files") << u"0"_s << 10 << false;
        QTest::newRow("000 with 999 files") << u"000"_s << 999 << true;
        // The names 000 to 999 would fit in three digits, but the sum counts the number after the
        // last file: 0 + 1000 is past 999.
        QTest::newRow("000 with 1000 files, conservative") << u"000"_s << 1000 << false;
        // 42 + 9957 = 9999 is the last sum four digits hold; one file more makes 10000.
        QTest::newRow("0042 with 9957 files") << u"0042"_s << 9957 << true;
        QTest::newRow("0042 with 9958 files") << u"0042"_s << 9958 << false;
        QTest::newRow("99999 with 1 file") << u"99999"_s << 1 << false;
        // With no files the sum stays at 99999, so the largest start is accepted.
        QTest::newRow("99999 with no files") << u"99999"_s << 0 << true;
        QTest::newRow("00000 with a full list") << u"00000"_s << 32767 << true;
    }
    void capacity()
    {
        QFETCH(QString, start);
        QFETCH(int, files);
        QFETCH(bool, accepted);
        // value() throws on an empty optional, so each start in the table must be one that
        // fromText accepts.
        QCOMPARE(capacityAccepted(StartNumber::fromText(start).value(), files), accepted);
    }

    // The start field's text read once: its digits' value, and its length as the width;
    // what the field cannot hold is no start number.
    void startNumber_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("number"); // -1: refused
        QTest::addColumn<int>("width");
        QTest::newRow("000") << u"000"_s << 0 << 3;
        QTest::newRow("7") << u"7"_s << 7 << 1;
        QTest::newRow("0042") << u"0042"_s << 42 << 4;
        QTest::newRow("five digits") << u"99999"_s << 99999 << 5;
        QTest::newRow("empty") << QString() << -1 << 0;
        // The value would be 0; it is the length of six that the field cannot hold.
        QTest::newRow("six digits") << u"000000"_s << -1 << 0;
        QTest::newRow("decimal point") << u"2.5"_s << -1 << 0;
        QTest::newRow("sign") << u"-5"_s << -1 << 0;
        // The text is not trimmed: a blank would otherwise count towards the width.
        QTest::newRow("blank") << u" 12"_s << -1 << 0;
        QTest::newRow("hexadecimal") << u"&H1F"_s << -1 << 0;
        QTest::newRow("grouped digits") << u"2,147"_s << -1 << 0;
        // Unicode calls this character a digit, so a test by character class would let it in; only
        // 0 to 9 count.
        QTest::newRow("arabic-indic digit") << u"\u0661"_s << -1 << 0;
    }
    void startNumber()
    {
        QFETCH(QString, start);
        QFETCH(int, number);
        QFETCH(int, width);
        const std::optional<StartNumber> read = StartNumber::fromText(start);
        QCOMPARE(read.has_value(), number >= 0);
        // A refused row has nothing more to compare; its width column is filler.
        if (!read)
            return;
        QCOMPARE(read->value, number);
        QCOMPARE(int(read->width), width);
        // Value and width together must give back the very text, 42 at width 4 being 0042.
        QCOMPARE(read->text(), start);
    }

    // The width table and the widening rule in one table: the width a counter is
    // written with, and how it reads; overflow where no width holds it.
    void widthRule_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("widthIn");
        QTest::addColumn<int>("widthOut"); // 0: overflow
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("width 1") << 7 << 1 << 1 << QByteArray("7");
        QTest::newRow("width 2") << 7 << 2 << 2 << QByteArray("07");
        QTest::newRow("width 3") << 7 << 3 << 3 << QByteArray("007");
        QTest::newRow("width 4") << 7 << 4 << 4 << QByteArray("0007");
        QTest::newRow("width 5") << 7 << 5 << 5 << QByteArray("00007");
        QTest::newRow("width 6") << 7 << 6 << 6 << QByteArray("000007");
        QTest::newRow("largest of 1") << 9 << 1 << 1 << QByteArray("9");
        QTest::newRow("10 widens 1 to 2") << 10 << 1 << 2 << QByteArray("10");
        QTest::newRow("largest of 2") << 99 << 2 << 2 << QByteArray("99");
        QTest::newRow("100 widens 2 to 3") << 100 << 2 << 3 << QByteArray("100");
        QTest::newRow("10000 widens 4 to 5") << 10000 << 4 << 5 << QByteArray("10000");
        QTest::newRow("100000 widens 5 to 6") << 100000 << 5 << 6 << QByteArray("100000");
        // One call goes straight from width 1 to 6, to the width the number needs and not one step
        // up.
        QTest::newRow("past several limits at once") << 123456 << 1 << 6 << QByteArray("123456");
        QTest::newRow("never narrower") << 5 << 4 << 4 << QByteArray("0005");
        QTest::newRow("largest of 6") << 999999 << 6 << 6 << QByteArray("999999");
        // Seven digits are needed and widening ends at six, so there is no width to give.
        QTest::newRow("past 6: overflow") << 1000000 << 6 << 0 << QByteArray();
        QTest::newRow("past 6 from width 3: overflow") << 1000000 << 3 << 0 << QByteArray();
        // The width counts digits only; the sign comes on top, so width 2 gives three characters.
        QTest::newRow("negative keeps its sign") << -5 << 2 << 2 << QByteArray("-05");
        // A width above six is kept when it is passed in, though widening does not reach it.
        QTest::newRow("ten digits below the top")
            << 2147483646 << 10 << 10 << QByteArray("2147483646");
        // Ten digits would hold the number, yet the largest int is refused while the one below it
        // passes.
        QTest::newRow("counter's largest value: overflow") << 2147483647 << 10 << 0 << QByteArray();
    }
    void widthRule()
    {
        QFETCH(int, counter);
        QFETCH(int, widthIn);
        QFETCH(int, widthOut);
        QFETCH(QByteArray, written);
        // The table holds plain ints, as a row may also say 0 for overflow; the cast gives the
        // function its own type.
        const std::optional<CounterWidth> width =
            widthForCounter(counter, static_cast<CounterWidth>(widthIn));
        if (widthOut == 0) {
            QCOMPARE(width, std::nullopt);
            return;
        }
        QVERIFY(width);
        QCOMPARE(int(*width), widthOut);
        QCOMPARE(numberText(counter, *width), written);
    }

    void extension_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("extension");
        QTest::newRow("one dot") << QByteArray("carta.doc") << QByteArray(".doc");
        // The split is at the last dot, so .final stays with the stem, and the case of JPG is left
        // alone.
        QTest::newRow("last dot only, case kept")
            << QByteArray("foto.final.JPG") << QByteArray(".JPG");
        QTest::newRow("tar.gz") << QByteArray("dados.tar.gz") << QByteArray(".gz");
        QTest::newRow("no dot") << QByteArray("leiame") << QByteArray();
        // A leading dot counts like any other, which makes the whole name the extension.
        QTest::newRow("only a leading dot") << QByteArray(".perfil") << QByteArray(".perfil");
        QTest::newRow("trailing dot") << QByteArray("nota.") << QByteArray(".");
        // Names are bytes, not text: going through QString would replace these invalid sequences
        // and change the extension.
        QTest::newRow("not UTF-8") << QByteArray("f\xe9.\xff\xfe") << QByteArray(".\xff\xfe");
    }
    void extension()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, extension);
        QCOMPARE(extensionPart(name), extension);
    }

    void newNames_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::newRow("own extensions")
            << false << QString() << QByteArrayList{"MPQ000.doc", "MPQ001.jpg", "MPQ002"};
        QTest::newRow("custom txt")
            << true << u"txt"_s << QByteArrayList{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt"};
        // A custom extension brings its own dot, so an empty one still leaves the dot at the end
        // of the name.
        QTest::newRow("custom empty keeps the dot")
            << true << QString() << QByteArrayList{"MPQ000.", "MPQ001.", "MPQ002."};
    }
    void newNames()
    {
        QFETCH(bool, custom);
        QFETCH(QString, extension);
        QFETCH(QByteArrayList, expected);
        const QByteArrayList current{"carta.doc", "foto.final.jpg", "leiame"};
        const NameParts parts{u"MPQ"_s, custom, extension};
        // The index serves as the counter as well, so the expected names run from 000 in the order
        // of the current ones.
        for (int i = 0; i < current.size(); ++i)
            QCOMPARE(newName(parts, i, 3, current[i]), expected[i]);
    }

    // The check a batch makes against the name it planned: true only for the very bytes
    // newName gives, whichever part of them differs.
    void isNewName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("same");
        QTest::newRow("the name") << QByteArray("MPQ007.jpg") << 7 << 3 << false << true;
        QTest::newRow("another number") << QByteArray("MPQ007.jpg") << 8 << 3 << false << false;
        QTest::newRow("fewer zeros") << QByteArray("MPQ07.jpg") << 7 << 3 << false << false;
        // At width 4 the counter 7 is 0007. The name has the same length and the same digits, so
        // only their places differ.
        QTest::newRow("a zero for a digit")
            << QByteArray("MPQ0070.jpg") << 7 << 4 << false << false;
        QTest::newRow("another code") << QByteArray("MPR007.jpg") << 7 << 3 << false << false;
        QTest::newRow("another extension") << QByteArray("MPQ007.JPG") << 7 << 3 << false << false;
        // -7 at width 2 is written -07, the sign in front of the zeros.
        QTest::newRow("negative") << QByteArray("MPQ-07.jpg") << -7 << 2 << false << true;
        QTest::newRow("sign missing") << QByteArray("MPQ007.jpg") << -7 << 2 << false << false;
        QTest::newRow("custom, its dot") << QByteArray("MPQ007.txt") << 7 << 3 << true << true;
        // Code, digits and extension all match here; the byte between them has to be compared too.
        QTest::newRow("custom, another byte for its dot")
            << QByteArray("MPQ007_txt") << 7 << 3 << true << false;
        // The expected name is a prefix of this one, so the lengths must be compared as well.
        QTest::newRow("one byte more") << QByteArray("MPQ007.jpgx") << 7 << 3 << false << false;
    }
    void isNewName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, counter);
        QFETCH(int, width);
        QFETCH(bool, custom);
        QFETCH(bool, same);
        // txt is passed in every row but counts only where custom is set; the others take .jpg
        // from foto.jpg.
        const NameBytes parts = NameBytes::from({u"MPQ"_s, custom, u"txt"_s});
        const auto w = static_cast<CounterWidth>(width);
        // Inside the class the plain name means this slot, which hides the engine's function, so
        // the call is qualified.
        QCOMPARE(tavrel::engine::isNewName(name, parts, counter, w, "foto.jpg"), same);
        QCOMPARE(newName(parts, counter, w, "foto.jpg") == name, same);
    }

    void codeAndExtensionGoInAsUtf8()
    {
        const NameParts parts{u"Ção"_s, true, u"é"_s};
        // The old name has no dot and a byte that is not UTF-8; with a custom extension none of it
        // reaches the new name.
        QCOMPARE(newName(parts, 8, 1, "x\xff"), QByteArray("\xc3\x87\xc3\xa3o8.\xc3\xa9"));
        // With no code, no custom extension and no dot in the old name, the counter is all that is
        // left.
        QCOMPARE(newName({QString(), false, {}}, 0, 1, "leiame"), QByteArray("0"));
    }
};

QTEST_GUILESS_MAIN(TestNameScheme)
#include "tst_name_scheme.moc"
