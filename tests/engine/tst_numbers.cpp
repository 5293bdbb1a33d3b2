// Reading texts as numbers: the whole-text reading the position store relies on and the
// plain-digit test.
#include "engine/numbers.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;

// Texts go through textToWholeNumber, isNumber and isPlainDigits, and numbers back through
// numberToText. The first two differ only where a valid number does not fit an int.
class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With the C locale as the default, a machine set to a decimal comma gives the same results.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << u"1830"_s << true << 1830;
        QTest::newRow("negative") << u"-120"_s << true << -120;
        QTest::newRow("blanks around") << u" 2550 "_s << true << 2550;
        // A half goes to the even neighbour: 2.5 gives 2 where ordinary rounding gives 3, and 3.5
        // gives 4.
        QTest::newRow("half to even down") << u"2.5"_s << true << 2;
        QTest::newRow("half to even up") << u"3.5"_s << true << 4;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("letters") << u"abc"_s << false << 0;
        // The whole text must be a number; the leading 12 is not taken alone.
        QTest::newRow("number then text") << u"12px"_s << false << 0;
        // 1e12 is a number but lies past 2147483647, the largest int.
        QTest::newRow("too large") << u"1e12"_s << false << 0;
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<int> read = textToWholeNumber(text);
        QCOMPARE(read.has_value(), valid);
        if (valid)
            QCOMPARE(*read, value);
        // 1e12 is the one row where the two functions disagree, hence the exception.
        QCOMPARE(isNumber(text), valid || text == u"1e12");
    }

    void plainDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::newRow("zeros") << u"007"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letter") << u"12a"_s << false;
        QTest::newRow("sign") << u"-1"_s << false;
        QTest::newRow("blank") << u"1 2"_s << false;
        QTest::newRow("arabic-indic digit") << u"\u0661"_s << false;
    }
    void plainDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(isPlainDigits(text), digits);
    }

    void numberText()
    {
        // Whole values are written without a decimal point or fraction.
        QCOMPARE(numberToText(0.0), u"0"_s);
        QCOMPARE(numberToText(-120.0), u"-120"_s);
        QCOMPARE(numberToText(32767.0), u"32767"_s);
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
