// The per-user settings store: one INI file per application in the configuration folder.
#include "platform/desktop/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tavrel::platform::readSetting;
using tavrel::platform::writeSetting;

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    }

    void writesPlainTextIntoTheApplicationsFile();
    void readsWhatAnotherProgramWrote();
    void missingEntriesReadEmpty();
    void defaultsToTheConfigFolderInHome();
    void unwritableStoreReportsFailure();

private:
    QString configFolder() const { return m_home->path() + u"/config"_s; }
    QByteArray fileContent(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSettingsStore::writesPlainTextIntoTheApplicationsFile()
{
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1830"_s));
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s, u"-120"_s));
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"2745"_s)); // replaces
    QCOMPARE(fileContent(configFolder() + u"/Korvane.conf"_s),
             QByteArray("[Tavrel]\nLeft=-120\nTop=2745\n"));
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"2745"_s);
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), u"-120"_s);
}

void TestSettingsStore::readsWhatAnotherProgramWrote()
{
    QVERIFY(QDir().mkpath(configFolder()));
    QFile file(configFolder() + u"/Korvane.conf"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Other]\nTop=5\n\n[Tavrel]\nTop = 20000\nLeft=abc\nPair=1,2\n");
    file.close();

    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"20000"_s);
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), u"abc"_s);
    QCOMPARE(readSetting(u"Korvane"_s, u"Other"_s, u"Top"_s), u"5"_s);
    // A line the INI reader takes for a list is no text of the store.
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Pair"_s), QString());

    // A section whose name starts with the section's own, standing before it, hides
    // none of its keys.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Tavrel/Left]\nx=1\n[Tavrel]\nTop=300\nLeft=400\n[Tavrel/Top]\ny=2\n");
    file.close();
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"300"_s);
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), u"400"_s);
}

void TestSettingsStore::missingEntriesReadEmpty()
{
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), QString());
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1"_s));
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), QString());
    QCOMPARE(readSetting(u"Korvane"_s, u"Other"_s, u"Top"_s), QString());
    QCOMPARE(readSetting(u"Elsewhere"_s, u"Tavrel"_s, u"Top"_s), QString());
    QVERIFY(!QFile::exists(configFolder() + u"/Elsewhere.conf"_s));
}

void TestSettingsStore::defaultsToTheConfigFolderInHome()
{
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    const bool written = writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"15"_s);
    qputenv("HOME", home);
    QVERIFY(written);
    QCOMPARE(fileContent(m_home->path() + u"/.config/Korvane.conf"_s),
             QByteArray("[Tavrel]\nTop=15\n"));
}

void TestSettingsStore::unwritableStoreReportsFailure()
{
    // A folder in the file's place cannot be written, not even by root.
    QVERIFY(QDir().mkpath(configFolder() + u"/Korvane.conf"_s));
    QVERIFY(!writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1830"_s));
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), QString());
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
