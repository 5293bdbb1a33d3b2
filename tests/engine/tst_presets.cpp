// Presets in the settings store: every field of the form back as it was saved, names
// of any text in their natural order, damaged values falling back to their field's
// default one by one, and the window's own section untouched.
#include "engine/preset_store.h"
#include "platform/files/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::SettingEntries;

// Declaring both types to the meta-type system lets them travel as test columns through addColumn
// and QFETCH. The macro specializes a Qt template, so it has to stay at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(tavrel::engine::BatchForm)
Q_DECLARE_METATYPE(tavrel::engine::PresetField)

namespace {

// Companions keeps its default here on purpose: together with a chosen custom extension it would
// be dropped on reading, as fieldsBetweenThemselvesAndMissingKeys shows, and the round trip could
// not hold.
BatchForm everyFieldChanged()
{
    BatchForm form;
    form.pattern = u"*.jpg;*.CR2"_s;
    form.initialCode = u"FÉRIAS-"_s;
    form.startText = u"0100"_s;
    form.customExtensionChosen = true;
    form.customExtension = u"jpeg"_s;
    form.copyMode = true;
    form.order = {FileOrder::DateTaken, true};
    return form;
}

} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot with the same name plus
// _data, and calls init before every row, so no row sees settings left by another.
class TestPresets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // emplace destroys the previous directory, files included, before making the new one. If
        // this check fails, init returns early and Qt Test does not run the test body.
        QVERIFY(m_config.emplace().isValid());
        // Points the settings at the temporary directory, so the tests neither read nor change the
        // user's own. It must happen before a test body touches the store.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    }

    // Every field comes back as it was saved, under names of any text.
    void everyFieldRoundTrips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BatchForm>("form");
        QTest::newRow("the designed defaults") << u"Padrão"_s << BatchForm{};
        QTest::newRow("every field changed")
            << u"Férias 2024 / São João & cia"_s << everyFieldChanged();
        BatchForm continued;
        continued.startMode = StartMode::ContinueFolder;
        continued.companions = true;
        continued.order = {FileOrder::Natural, false};
        continued.customExtension = u"dat"_s; // kept, though not chosen
        // A name of exactly the permitted length, made only of letters outside ASCII.
        QTest::newRow("continuing the folder, companions")
            << QString(kPresetNameLimit, u'ç') << continued;
        BatchForm empty;
        empty.pattern.clear();
        empty.initialCode.clear();
        empty.customExtension.clear();
        QTest::newRow("empty texts") << u"100% vazio"_s << empty;
    }
    void everyFieldRoundTrips()
    {
        QFETCH(QString, name);
        QFETCH(BatchForm, form);
        const PresetStore store;
        // The sequence matters: write, then contains, then read, so a failure tells whether the
        // preset was refused, not found or misread.
        QVERIFY(store.write(name, form));
        QVERIFY(store.contains(name));
        const std::optional<Preset> read = store.read(name);
        QVERIFY(read);
        QCOMPARE(read->name, name);
        QVERIFY(read->damaged.empty());
        // Comparing the stored entries covers the form as text. The field by field checks below
        // are still needed, since a value that presetEntries lost or altered alike on both sides
        // would pass here.
        QCOMPARE(presetEntries(read->form), presetEntries(form));
        QCOMPARE(read->form.effectivePattern(), form.effectivePattern());
        QCOMPARE(read->form.initialCode, form.initialCode);
        QCOMPARE(read->form.startMode, form.startMode);
        // The typed start counts only in Typed mode; when the folder is continued, nothing is
        // required of startText after reading.
        if (form.startMode == StartMode::Typed)
            QCOMPARE(read->form.startText, form.startText);
        QCOMPARE(read->form.customExtensionChosen, form.customExtensionChosen);
        QCOMPARE(read->form.customExtension, form.customExtension);
        QCOMPARE(read->form.copyMode, form.copyMode);
        QCOMPARE(read->form.order, form.order);
        QCOMPARE(read->form.companions, form.companions);
    }

    // A value a field cannot take gives that field's default and is named with what the
    // store held; the preset's other fields keep their values.
    void damagedValueFallsBackAlone_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<PresetField>("field");
        QTest::newRow("a future order") << u"Ordem"_s << u"aleatoria"_s << PresetField::Order;
        QTest::newRow("a start with letters") << u"Inicio"_s << u"12a"_s << PresetField::Start;
        // The length is what counts, not the value: 000100 is only one hundred, but has six
        // digits.
        QTest::newRow("a start over 5 digits") << u"Inicio"_s << u"000100"_s << PresetField::Start;
        QTest::newRow("a pattern over 40")
            << u"Padrao"_s << QString(41, u'*') << PresetField::Pattern;
        // Four characters, far below the limit of 40, so only the content can cause the refusal.
        QTest::newRow("a pattern with a slash") << u"Padrao"_s << u"../*"_s << PresetField::Pattern;
        QTest::newRow("a code over 30")
            << u"Codigo"_s << QString(31, u'A') << PresetField::InitialCode;
        QTest::newRow("a code with a slash")
            << u"Codigo"_s << u"../A"_s << PresetField::InitialCode;
        QTest::newRow("an extension over 5")
            << u"Customizada"_s << u"jpeg22"_s << PresetField::CustomExtension;
        QTest::newRow("an unknown extension choice")
            << u"Extensao"_s << u"nenhuma"_s << PresetField::Extension;
        QTest::newRow("a flag in words") << u"Copias"_s << u"sim"_s << PresetField::CopyMode;
        // A key present with empty text is damage and gets reported, unlike a key that is missing,
        // which gives the default silently.
        QTest::newRow("an empty flag") << u"Inversa"_s << QString() << PresetField::Reversed;
    }
    void damagedValueFallsBackAlone()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(PresetField, field);
        const BatchForm saved = everyFieldChanged();
        SettingEntries entries = presetEntries(saved);
        // The binding is by reference, so the assignment changes the entry in place. A key that
        // matched nothing would leave the entries sound, and the check on damaged below would
        // fail.
        for (auto& [entryKey, entryText] : entries) {
            if (entryKey == key)
                entryText = text;
        }
        // Written past PresetStore, whose write takes a form and so cannot carry such texts. The
        // section is the prefix Predefinicao. followed by the preset's name, which is where read
        // looks for it.
        QVERIFY(tavrel::platform::writeSettingSection(u"Korvane"_s, u"Predefinicao.Danificada"_s,
                                                      entries));
        const std::optional<Preset> read = PresetStore().read(u"Danificada"_s);
        QVERIFY(read);
        // Exactly one damaged value is expected, with the raw text: for the row with 000100 that
        // is Start and 000100, not the default that replaced it.
        QCOMPARE(read->damaged, (std::vector<DamagedValue>{{field, text}}));
        // The damaged field as designed, every other field as saved.
        BatchForm expected = saved;
        const BatchForm defaults;
        switch (field) {
        case PresetField::Pattern:
            expected.pattern = defaults.pattern;
            break;
        case PresetField::InitialCode:
            expected.initialCode = defaults.initialCode;
            break;
        case PresetField::Start:
            expected.startText = defaults.startText;
            break;
        // Only the choice falls back; the extension text jpeg stays, as it is a field of its own.
        case PresetField::Extension:
            expected.customExtensionChosen = defaults.customExtensionChosen;
            break;
        case PresetField::CustomExtension:
            expected.customExtension = defaults.customExtension;
            break;
        case PresetField::CopyMode:
            expected.copyMode = defaults.copyMode;
            break;
        // Order and direction are stored under separate keys though they share one member: with
        // Ordem damaged, the default order is combined with the saved reversed value, true.
        case PresetField::Order:
            expected.order.order = defaults.order.order;
            break;
        case PresetField::Reversed:
            expected.order.reversed = defaults.order.reversed;
            break;
        case PresetField::Companions:
            expected.companions = defaults.companions;
            break;
        }
        QCOMPARE(presetEntries(read->form), presetEntries(expected));
    }

    // Companions with one custom extension for all would give a group one name: the
    // choice of companions falls back; a key missing (a field newer than the preset)
    // gives its default without a word, and a key this version does not know is ignored.
    void fieldsBetweenThemselvesAndMissingKeys()
    {
        // Each value is valid alone; only the pair conflicts. The extension choice wins, and
        // companions is reported with its stored text 1 although that text is well formed.
        const StoredForm both =
            formFromPresetEntries({{u"Extensao"_s, u"customizada"_s}, {u"Companheiros"_s, u"1"_s}});
        QVERIFY(both.form.customExtensionChosen);
        QVERIFY(!both.form.companions);
        QCOMPARE(both.damaged, (std::vector<DamagedValue>{{PresetField::Companions, u"1"_s}}));
        // After the fallback the form has no conflict left, so it can be used as it is.
        QCOMPARE(both.form.refusal(), std::nullopt);

        const StoredForm few =
            formFromPresetEntries({{u"Codigo"_s, u"X"_s}, {u"Futuro"_s, u"talvez"_s}});
        QVERIFY(few.damaged.empty());
        BatchForm expected;
        expected.initialCode = u"X"_s;
        QCOMPARE(presetEntries(few.form), presetEntries(expected));
    }

    // The names come in the natural order of the language, and only presets are listed;
    // a preset is replaced whole and removed alone.
    void namesInNaturalOrderAndTheWindowsSectionUntouched()
    {
        using tavrel::platform::readSetting;
        using tavrel::platform::writeSetting;
        // The window's section and the presets share this one file, which is why its bytes are
        // worth comparing.
        const QString file = m_config->path() + u"/Korvane.conf"_s;
        // Ordem and Companheiros are also keys of a preset, so a preset written to the wrong
        // section would overwrite these values and be noticed. Only the first element names
        // std::pair; the others convert to its type.
        for (const auto& [key, value] : {std::pair{u"Top"_s, u"1830"_s},
                                         {u"Left"_s, u"-120"_s},
                                         {u"Ordem"_s, u"foto-inversa"_s},
                                         {u"Companheiros"_s, u"1"_s}})
            QVERIFY(writeSetting(u"Korvane"_s, u"Tavrel"_s, key, value));
        // Taken before any preset exists, as the reference for both byte comparisons at the end.
        const QByteArray windowSection = content(file);

        const PresetStore store;
        for (const QString& name :
             {u"Férias 10"_s, u"Zebra"_s, u"Férias 2"_s, u"álbum"_s, rememberedChoicesName()})
            QVERIFY(store.write(name, BatchForm{}));
        // Numbers compare by value, so Férias 2 precedes Férias 10, and álbum sorts under a
        // despite its accent and small letter. The Tavrel section is not in the list.
        QCOMPARE(store.names(), (QStringList{rememberedChoicesName(), u"álbum"_s, u"Férias 2"_s,
                                             u"Férias 10"_s, u"Zebra"_s}));
        QVERIFY(store.write(u"Zebra"_s, everyFieldChanged()));
        QCOMPARE(store.read(u"Zebra"_s)->form.initialCode, u"FÉRIAS-"_s);
        QVERIFY(store.remove(u"Férias 2"_s));
        QVERIFY(!store.contains(u"Férias 2"_s));
        QVERIFY(!store.read(u"Férias 2"_s));
        // Five names written, Zebra written twice and one removed leaves four: replacing adds no
        // second entry.
        QCOMPARE(store.names().size(), 4);

        for (const auto& [key, value] : {std::pair{u"Top"_s, u"1830"_s},
                                         {u"Left"_s, u"-120"_s},
                                         {u"Ordem"_s, u"foto-inversa"_s},
                                         {u"Companheiros"_s, u"1"_s}})
            QCOMPARE(readSetting(u"Korvane"_s, u"Tavrel"_s, key), value);
        // Presets are still in the file, so the old bytes need only be contained in it; on failure
        // the whole file is printed.
        QVERIFY2(content(file).contains(windowSection), content(file).constData());
        for (const QString& name : store.names())
            QVERIFY(store.remove(name));
        // With the last preset gone the file must match byte for byte, so remove may not leave an
        // empty section or stray blank lines behind.
        QCOMPARE(content(file), windowSection);
    }

    void nameRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem"); // -1: none
        QTest::newRow("blanks at the ends go") << u"  Férias  "_s << u"Férias"_s << -1;
        // The limit counts characters, not bytes: these 60 take 120 bytes in UTF-8 and still pass,
        // while 61 plain letters do not.
        QTest::newRow("60 characters") << QString(60, u'é') << QString(60, u'é') << -1;
        QTest::newRow("61 characters")
            << QString(61, u'a') << QString(61, u'a') << int(PresetNameProblem::TooLong);
        QTest::newRow("blanks alone") << u"   "_s << QString() << int(PresetNameProblem::Empty);
        // Only the ends are trimmed; a control character inside is kept by presetName and then
        // refused.
        QTest::newRow("a newline inside")
            << u"a\nb"_s << u"a\nb"_s << int(PresetNameProblem::ControlCharacter);
        QTest::newRow("a tab inside")
            << u"a\tb"_s << u"a\tb"_s << int(PresetNameProblem::ControlCharacter);
        // Slashes are allowed in a name, though a pattern or a code refuses them.
        QTest::newRow("slashes and quotes") << u"a/b \"c\""_s << u"a/b \"c\""_s << -1;
    }
    void nameRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(presetName(typed), name);
        // The rule is applied to the trimmed name, so three blanks become an empty text and are
        // refused as Empty.
        const std::optional<PresetNameProblem> refused = presetNameRefusal(presetName(typed));
        QCOMPARE(refused ? int(*refused) : -1, problem);
    }

private:
    // Sits outside the slots section, so Qt Test does not run it as a test. A file that cannot be
    // opened gives an empty array.
    static QByteArray content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Optional so that init can build a fresh directory in place for each row; the directory is
    // deleted from disk when the object is destroyed.
    std::optional<QTemporaryDir> m_config;
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestPresets)
#include "tst_presets.moc"
