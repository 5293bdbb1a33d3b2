// The per-user settings store: one INI file per application in the configuration folder.
#include "platform/files/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using tavrel::platform::readSetting;
using tavrel::platform::readSettingSection;
using tavrel::platform::removeSettingSection;
using tavrel::platform::SettingEntries;
using tavrel::platform::settingSections;
using tavrel::platform::writeSetting;
using tavrel::platform::writeSettingSection;

// Runs the settings store against real files in a temporary folder and checks both what it writes
// and what it reads back. The tests reach that folder only through environment variables: init()
// points XDG_CONFIG_HOME at a fresh place, and the store has to find its files from there. Some
// tests write through the store and compare the file's bytes, others put an INI text there by hand
// and read it through the store. The environment belongs to the whole process, so a test that
// changes more than XDG_CONFIG_HOME must put it back itself.
class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function. Only the temporary folder exists afterwards,
    // not the "config" folder inside it, so a first write succeeds only if the store makes that
    // folder.
    void init()
    {
        // Assigning the new folder destroys the previous one with its files, so no test sees
        // another's settings. It must come before configFolder(), which reads m_home.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    }

    void writesPlainTextIntoTheApplicationsFile();
    void readsWhatAnotherProgramWrote();
    void missingEntriesReadEmpty();
    void defaultsToTheConfigFolderInHome();
    void unwritableStoreReportsFailure();
    void sectionsOfAnyNameAreReplacedWhole();

private:
    QString configFolder() const { return m_home->path() + u"/config"_s; }
    // A file that cannot be opened gives the same empty result as an empty one; comparisons with a
    // non-empty text fail either way.
    QByteArray fileContent(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Gives 0 when the file cannot be examined.
    ino_t inodeOf(const QString& path) const
    {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSettingsStore::writesPlainTextIntoTheApplicationsFile()
{
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1830"_s));
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s, u"-120"_s));
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"2745"_s)); // replaces
    // Comparing the raw bytes shows what a read through the store would hide: Left stands before
    // Top although Top was written first, and the second Top leaves one line, not two.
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
    // Top stands in two sections with different values, so the reads below also show that the
    // section decides. The blanks around "=" in "Top = 20000" are no part of the value.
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
    // In QSettings a "/" separates groups, so [Tavrel/Left] shares its path with the key Left of
    // [Tavrel]. One such section stands before [Tavrel] and one after it, to cover both orders.
    file.write("[Tavrel/Left]\nx=1\n[Tavrel]\nTop=300\nLeft=400\n[Tavrel/Top]\ny=2\n");
    file.close();
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"300"_s);
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), u"400"_s);
}

void TestSettingsStore::missingEntriesReadEmpty()
{
    // The cases go from the outside in: no file at all, then a file without the key, without the
    // section, and an application without a file.
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), QString());
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1"_s));
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s), QString());
    QCOMPARE(readSetting(u"Korvane"_s, u"Other"_s, u"Top"_s), QString());
    QCOMPARE(readSetting(u"Elsewhere"_s, u"Tavrel"_s, u"Top"_s), QString());
    // Asking for a setting must not create the file it was looked for in.
    QVERIFY(!QFile::exists(configFolder() + u"/Elsewhere.conf"_s));
}

void TestSettingsStore::defaultsToTheConfigFolderInHome()
{
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    const bool written = writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"15"_s);
    // HOME is restored before the first check, because a failing QVERIFY leaves the function at
    // once and later tests would run with the wrong home. XDG_CONFIG_HOME needs no such care:
    // init() sets it again.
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
    QVERIFY(!writeSettingSection(u"Korvane"_s, u"Outra"_s, {{u"Padrao"_s, u"*"_s}}));
    // Removing a section that was never there still reports failure here, since the file itself is
    // unusable.
    QVERIFY(!removeSettingSection(u"Korvane"_s, u"Outra"_s));
    // Reading has no failure to report: an unreadable store looks like a missing entry.
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), QString());
}

void TestSettingsStore::sectionsOfAnyNameAreReplacedWhole()
{
    const QString file = configFolder() + u"/Korvane.conf"_s;
    // This section is the witness: it has to survive each replacement and removal below.
    QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1830"_s));
    // A "/" would make a subgroup of another section, a "%" is the escape's own.
    const QString name = u"Predefinição.Férias/2024 %2F 100%"_s;
    // The values are chosen to be misread: "a,b" could come back as a list and "0100" as a number
    // without its leading zero.
    QVERIFY(writeSettingSection(
        u"Korvane"_s, name,
        {{u"Padrao"_s, u"*.jpg;*.png"_s}, {u"Codigo"_s, u"a,b"_s}, {u"Inicio"_s, u"0100"_s}}));
    // Names come back sorted and unescaped, and so do the keys below: written as Padrao, Codigo,
    // Inicio, read as Codigo, Inicio, Padrao.
    QCOMPARE(settingSections(u"Korvane"_s), (QStringList{name, u"Tavrel"_s}));
    QCOMPARE(readSettingSection(u"Korvane"_s, name),
             (SettingEntries{{u"Codigo"_s, u"a,b"_s},
                             {u"Inicio"_s, u"0100"_s},
                             {u"Padrao"_s, u"*.jpg;*.png"_s}}));
    QCOMPARE(readSetting(u"Korvane"_s, name, u"Inicio"_s), u"0100"_s);

    // Written again, the section holds only the new keys; the file is replaced by a new
    // one, never rewritten in place, and the other sections stay as they were.
    const ino_t before = inodeOf(file);
    QVERIFY(writeSettingSection(u"Korvane"_s, name, {{u"Padrao"_s, u"*.cr2"_s}}));
    // A rewrite in place would keep the inode number. A new file made while the old one still
    // exists cannot share it.
    QVERIFY(inodeOf(file) != before);
    QCOMPARE(readSettingSection(u"Korvane"_s, name), (SettingEntries{{u"Padrao"_s, u"*.cr2"_s}}));
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"1830"_s);

    // A list written by hand, unquoted, comes back as the file spells it.
    QFile edited(file);
    QVERIFY(edited.open(QIODevice::Append));
    edited.write("\n[Lista]\nPadrao=*.jpg,*.png\n");
    edited.close();
    // Reading a whole section differs here from readSetting(), which gives an empty text for an
    // unquoted list such as Pair=1,2.
    QCOMPARE(readSettingSection(u"Korvane"_s, u"Lista"_s),
             (SettingEntries{{u"Padrao"_s, u"*.jpg,*.png"_s}}));

    QVERIFY(removeSettingSection(u"Korvane"_s, name));
    // Lista was added behind the store's back, so its presence shows that the removal worked on
    // the file's current content.
    QCOMPARE(settingSections(u"Korvane"_s), (QStringList{u"Lista"_s, u"Tavrel"_s}));
    QCOMPARE(readSettingSection(u"Korvane"_s, name), SettingEntries{});
    QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s), u"1830"_s);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
