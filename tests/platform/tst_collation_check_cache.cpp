// The collation table's check kept in the user's cache: a verdict is found again under
// its own key only, the cache keeps the newest few, and a damaged cache is no verdict.
#include "platform/files/collation_check_cache.h"
#include "platform/files/name_collation.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrel::platform;

namespace {

QByteArray tableOf(char fill)
{
    return QByteArray(256, fill);
}

QString cacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tavrel/collation-table");
}

} // namespace

class TestCollationCheckCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY2(m_cache.isValid(), qPrintable(m_cache.errorString()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
        QFile::remove(cacheFile());
    }

    // The key names the locale and the table: another of either is another key.
    void keysTellLocalesAndTablesApart()
    {
        const QByteArray portuguese = collationCheckKey(QLocale(u"pt_BR"), tableOf(1));
        QVERIFY(!portuguese.isEmpty());
        QCOMPARE(collationCheckKey(QLocale(u"pt_BR"), tableOf(1)), portuguese);
        QVERIFY(collationCheckKey(QLocale(u"cs_CZ"), tableOf(1)) != portuguese);
        QVERIFY(collationCheckKey(QLocale(u"pt_BR"), tableOf(2)) != portuguese);
    }

    void verdictsComeBackUnderTheirKeys()
    {
        QCOMPARE(keptCollationCheck("a"), std::nullopt);
        keepCollationCheck("a", true);
        keepCollationCheck("b", false);
        QCOMPARE(keptCollationCheck("a"), std::optional<bool>(true));
        QCOMPARE(keptCollationCheck("b"), std::optional<bool>(false));
        // A key that starts another is not that key.
        QCOMPARE(keptCollationCheck("b "), std::nullopt);
        keepCollationCheck("a", false);
        QCOMPARE(keptCollationCheck("a"), std::optional<bool>(false));
        // The newest sixteen stay.
        for (int i = 0; i < 16; ++i)
            keepCollationCheck("k" + QByteArray::number(i), true);
        QCOMPARE(keptCollationCheck("a"), std::nullopt);
        QCOMPARE(keptCollationCheck("k0"), std::optional<bool>(true));
        QCOMPARE(keptCollationCheck("k15"), std::optional<bool>(true));
    }

    void aDamagedCacheIsNoVerdict()
    {
        keepCollationCheck("a", true);
        QFile file(cacheFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("a\nb 2\n\0\0 1\n");
        file.close();
        QCOMPARE(keptCollationCheck("a"), std::nullopt);
        QCOMPARE(keptCollationCheck("b"), std::nullopt);
        keepCollationCheck("a", true);
        QCOMPARE(keptCollationCheck("a"), std::optional<bool>(true));
    }

    // The collation keeps its check, and a locale that joins letters gets its own
    // verdict after one that does not: Czech "ch" is one letter after "h".
    void aCollationTakesOnlyItsOwnVerdict()
    {
        const NameCollation portuguese(QLocale(u"pt_BR"));
        QVERIFY(QFile::exists(cacheFile()));
        const NameCollation czech(QLocale(u"cs_CZ"));
        const NameCollation czechAgain(QLocale(u"cs_CZ"));
        const FileName chata = FileName::fromText(QStringLiteral("chata"));
        const FileName hrad = FileName::fromText(QStringLiteral("hrad"));
        for (const NameCollation* collation : {&czech, &czechAgain}) {
            QVERIFY(collation->less(hrad, collation->key(hrad), chata, collation->key(chata)));
        }
        QVERIFY(portuguese.less(chata, portuguese.key(chata), hrad, portuguese.key(hrad)));
    }

private:
    QTemporaryDir m_cache;
};

QTEST_GUILESS_MAIN(TestCollationCheckCache)
#include "tst_collation_check_cache.moc"
