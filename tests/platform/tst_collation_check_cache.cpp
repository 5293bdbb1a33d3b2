// The collation's table kept in the user's cache: a table is found again under its own
// key only, the cache keeps the newest few, and a damaged cache gives no table.
#include "platform/files/collation_check_cache.h"
#include "platform/files/name_collation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace tavrel::platform;

namespace {

// Each fill byte gives a table of its own, so a mix-up between keys shows.
KeptCollationTable tableOf(char fill, bool agrees)
{
    return {QByteArray(256, fill), agrees};
}

// Worked out anew at each call, because init changes the variable this location follows.
QString cacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tavrel/collation-table");
}

// False when nothing was kept; otherwise the bytes and the verdict must both match.
bool sameTable(const std::optional<KeptCollationTable>& kept, const KeptCollationTable& made)
{
    return kept && kept->table == made.table && kept->agrees == made.agrees;
}

} // namespace

// The tests share nothing but the cache file. It is redirected into a temporary folder and removed
// before each test, so each one starts without any kept table.
class TestCollationCheckCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY2(m_cache.isValid(), qPrintable(m_cache.errorString()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
        QFile::remove(cacheFile());
    }

    void keysTellLocalesApart()
    {
        const QByteArray portuguese = collationTableKey(QLocale(u"pt_BR"));
        QVERIFY(!portuguese.isEmpty());
        // The key must come out the same each time, or a kept table would never be found again.
        QCOMPARE(collationTableKey(QLocale(u"pt_BR")), portuguese);
        QVERIFY(collationTableKey(QLocale(u"cs_CZ")) != portuguese);
        QVERIFY(collationTableKey(QLocale(u"da_DK")) != portuguese);
    }

    void tablesComeBackUnderTheirKeys()
    {
        QCOMPARE(keptCollationTable("a").has_value(), false);
        keepCollationTable("a", tableOf(1, true));
        keepCollationTable("b", tableOf(2, false));
        QVERIFY(sameTable(keptCollationTable("a"), tableOf(1, true)));
        QVERIFY(sameTable(keptCollationTable("b"), tableOf(2, false)));
        // A key that starts another is not that key.
        QCOMPARE(keptCollationTable("b ").has_value(), false);
        // Keeping under a key already in use replaces both the table and its verdict.
        keepCollationTable("a", tableOf(3, false));
        QVERIFY(sameTable(keptCollationTable("a"), tableOf(3, false)));
        // The newest sixteen stay.
        for (int i = 0; i < 16; ++i)
            keepCollationTable("k" + QByteArray::number(i), tableOf(char(i), true));
        // "a" was kept again after "b", so it was the newest table before the sixteen, and they
        // still push it out.
        QCOMPARE(keptCollationTable("a").has_value(), false);
        // The oldest of the sixteen, so it marks the edge of what stays.
        QVERIFY(sameTable(keptCollationTable("k0"), tableOf(0, true)));
        QVERIFY(sameTable(keptCollationTable("k15"), tableOf(15, true)));
    }

    void aDamagedCacheGivesNoTable()
    {
        // 256 bytes make 512 hex digits, the full length of a table.
        const QByteArray whole = QByteArray(256, 1).toHex();
        QFile file(cacheFile());
        // Opening a file for writing does not create its folder, and nothing may have been kept
        // yet.
        QVERIFY(QDir().mkpath(QFileInfo(cacheFile()).path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line is broken in one way: "a" has no table, "b" has 2 as its verdict, "c" has 510
        // digits, and "d" has the full 512 characters but ends in two that are not hex.
        file.write("a 1\nb 2 " + whole + "\nc 1 " + whole.chopped(2) + "\nd 1 " + whole.chopped(2) +
                   "zz\n");
        file.close();
        for (const char* key : {"a", "b", "c", "d"})
            QCOMPARE(keptCollationTable(key).has_value(), false);
        // A damaged file must not stop new tables from being kept.
        keepCollationTable("a", tableOf(1, true));
        QVERIFY(sameTable(keptCollationTable("a"), tableOf(1, true)));
    }

    // A collation made from its kept table orders as one made afresh, and a locale that
    // joins letters keeps its own verdict after one that does not: Czech "ch" is one
    // letter after "h".
    void aCollationFromItsKeptTableOrdersAsAFreshOne()
    {
        const QStringList texts = {u"bolo"_s,  u"Bola"_s, u"bola"_s, u"BOLA"_s, u"ab"_s,
                                   u"a b"_s,   u"_x"_s,   u"9"_s,    u"10"_s,   u"eden"_s,
                                   u"chata"_s, u"hrad"_s, u"cihla"_s};
        QList<QStringList> orders;
        // The first round starts without a cache and has to make its tables; the second can take
        // them from the file.
        for (int made = 0; made < 2; ++made) {
            for (const QString& locale : {u"pt_BR"_s, u"cs_CZ"_s}) {
                const NameCollation collation{QLocale(locale)};
                std::vector<FileName> names;
                for (const QString& text : texts)
                    names.push_back(FileName::fromText(text));
                std::sort(names.begin(), names.end(), [&](const FileName& a, const FileName& b) {
                    return collation.less(a, collation.key(a), b, collation.key(b));
                });
                QStringList order;
                for (const FileName& name : names)
                    order << name.text;
                orders << order;
            }
            // Without the file the second round would make its tables afresh, and the comparison
            // would prove nothing.
            QVERIFY(QFile::exists(cacheFile()));
        }
        // Two locales a round: 0 and 2 are Portuguese, 1 and 3 Czech.
        QCOMPARE(orders[2], orders[0]);
        QCOMPARE(orders[3], orders[1]);
        // Letter by letter c comes before h, so "chata" leads in Portuguese; in Czech "hrad" does.
        QVERIFY(orders[0].indexOf(u"chata"_s) < orders[0].indexOf(u"hrad"_s));
        QVERIFY(orders[1].indexOf(u"hrad"_s) < orders[1].indexOf(u"chata"_s));
    }

private:
    QTemporaryDir m_cache;
};

// Needs no display, as only a core application is created.
QTEST_GUILESS_MAIN(TestCollationCheckCache)
#include "tst_collation_check_cache.moc"
