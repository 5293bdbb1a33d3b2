// Reading texts as numbers: the leading-number value, the whole-text reading and the
// plain-digit test that the start-number field relies on.
#include "engine/numbers.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("zeros") << u"000"_s << 0.0;
        QTest::newRow("leading zeros") << u"0042"_s << 42.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("no number") << u"abc"_s << 0.0;
        QTest::newRow("trailing text") << u"33 bits"_s << 33.0;
        QTest::newRow("blanks inside") << u" 1 2 3"_s << 123.0;
        QTest::newRow("sign") << u"-7x"_s << -7.0;
        QTest::newRow("decimal point") << u"2.5.1"_s << 2.5;
        QTest::newRow("exponent") << u"1.5e2"_s << 150.0;
        QTest::newRow("unfinished exponent") << u"12e"_s << 12.0;
        QTest::newRow("hexadecimal") << u"&H1F"_s << 31.0;
        QTest::newRow("octal") << u"&O17"_s << 15.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumberValue(text), value);
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << u"1830"_s << true << 1830;
        QTest::newRow("negative") << u"-120"_s << true << -120;
        QTest::newRow("blanks around") << u" 2550 "_s << true << 2550;
        QTest::newRow("half to even down") << u"2.5"_s << true << 2;
        QTest::newRow("half to even up") << u"3.5"_s << true << 4;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("letters") << u"abc"_s << false << 0;
        QTest::newRow("number then text") << u"12px"_s << false << 0;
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
        QCOMPARE(numberToText(0.0), u"0"_s);
        QCOMPARE(numberToText(-120.0), u"-120"_s);
        QCOMPARE(numberToText(32767.0), u"32767"_s);
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
