// Every error a file operation can meet reads as Portuguese words, never as the C
// library's English text.
#include "texts/error_reasons.h"

#include <QTest>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using tavrel::texts::errorReason;

class TestErrorReasons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usualErrorsByName_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("EACCES") << EACCES << u"sem permissão"_s;
        QTest::newRow("ENOSPC") << ENOSPC << u"disco cheio"_s;
        QTest::newRow("ENOTDIR") << ENOTDIR << u"não é uma pasta"_s;
        QTest::newRow("EXDEV") << EXDEV << u"o destino está em outro volume"_s;
        QTest::newRow("unnamed") << 4095 << u"erro do sistema número 4095"_s;
    }
    void usualErrorsByName()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(errorReason(error), reason);
    }

    // The tests run in the C locale, where the C library speaks English.
    void noErrorReadsAsTheSystemText()
    {
        for (int error = 1; error < 134; ++error) {
            const QString reason = errorReason(error);
            QVERIFY2(!reason.isEmpty(), qPrintable(QString::number(error)));
            QVERIFY2(reason != QString::fromLocal8Bit(std::strerror(error)),
                     qPrintable(QString::number(error) + u": "_s + reason));
        }
    }
};

QTEST_GUILESS_MAIN(TestErrorReasons)
#include "tst_error_reasons.moc"
