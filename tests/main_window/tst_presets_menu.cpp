// Presets as the user reaches them in Form1: List1's "Predefinições" submenu saves the
// choices under a name, applies a preset (one saved by tavrel-cli too) and deletes one,
// asking before it replaces or deletes; "Lembrar as escolhas ao fechar" keeps the choices
// for the next start. The window's own entries in the store stay as they were.
#include "cli_runner.h"
#include "engine/preset_store.h"
#include "list_menu.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/program_end.h"
#include "platform/desktop/text_question.h"
#include "platform/files/settings_store.h"
#include "temp_folder.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::engine::FileOrder;
using tavrel::engine::OrderChoice;
using tavrel::platform::MessageRecord;
using tavrel::platform::TextQuestion;

namespace {

QString stored(const QString& key)
{
    return tavrel::platform::readSetting(u"Korvane"_s, u"Tavrel"_s, key);
}

CliRun cli(const QStringList& arguments)
{
    // The test's own store, as the window reads it.
    return runCli(arguments, cliEnvironment());
}

} // namespace

class TestPresetsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        tavrel::platform::setEndProgramHandler([this] { ++m_ends; });
    }
    void init()
    {
        QVERIFY(m_config.emplace().isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
        QVERIFY(m_folder.emplace().isValid());
        for (const QByteArray name : {"IMG_1.CR2", "IMG_1.JPG", "IMG_22.CR2", "IMG_3.CR2", "a.txt"})
            QVERIFY(m_folder->addFile(name, "content of " + name));
        m_messages.clear();
        m_questions.clear();
        tavrel::platform::setMessageHandler(
            [this](const MessageRecord& message) { m_messages << message.text; });
        tavrel::platform::setAnswerHandler([this](const MessageRecord& question) {
            m_questions << question.text;
            return m_answer;
        });
        tavrel::platform::setTextAnswerHandler(
            [this](const TextQuestion& question) -> std::optional<QString> {
                m_askedLimit = question.maxLength;
                return m_name;
            });
        m_window = newWindow();
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
        m_config.reset();
        tavrel::platform::setMessageHandler({});
        tavrel::platform::setAnswerHandler({});
        tavrel::platform::setTextAnswerHandler({});
    }

    // Every choice the window holds, saved under a name with an accent and an "&", is the
    // batch tavrel-cli makes with --preset; the name shows as typed, to a screen reader too.
    void savedInTheWindowServesTheCli()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.CR2"_s);
        c.text2->setText(u"FÉRIAS-"_s);
        c.text3->setText(u"0100"_s);
        c.check1->setChecked(true);
        actions()->chooseOrder({FileOrder::Natural, true});
        actions()->chooseCompanions(true);
        m_name = u"  Férias & São João "_s;
        choose(u"SavePreset"_s);
        QTRY_COMPARE(tavrel::engine::PresetStore().names(), QStringList{u"Férias & São João"_s});
        QCOMPARE(m_askedLimit, 60);
        QVERIFY(m_messages.isEmpty());

        QVERIFY(listsPreset(u"Férias & São João"_s));
        const CliRun plan = cli({u"--preset"_s, u"Férias & São João"_s, u"-n"_s, u"--json"_s,
                                 QString::fromUtf8(m_folder->path())});
        QCOMPARE(plan.status, 0);
        const QJsonObject request = jsonOf(plan).value(u"request"_s).toObject();
        QCOMPARE(request.value(u"pattern"_s).toString(), u"*.CR2"_s);
        QCOMPARE(request.value(u"code"_s).toString(), u"FÉRIAS-"_s);
        QCOMPARE(request.value(u"start"_s).toString(), u"0100"_s);
        QVERIFY(request.value(u"extension"_s).isNull());
        QCOMPARE(request.value(u"copy"_s).toBool(), true);
        QCOMPARE(request.value(u"order"_s).toString(), u"natural"_s);
        QCOMPARE(request.value(u"reverse"_s).toBool(), true);
        QCOMPARE(request.value(u"companions"_s).toBool(), true);
        QCOMPARE(request.value(u"preset"_s).toString(), u"Férias & São João"_s);
        // Natural and reversed: IMG_22 first; IMG_1 with its JPEG.
        QStringList planned;
        for (const QJsonValue& file : jsonOf(plan).value(u"files"_s).toArray())
            planned << file[u"oldName"_s].toString() + u'>' + file[u"newName"_s].toString();
        QCOMPARE(planned,
                 (QStringList{u"IMG_22.CR2>FÉRIAS-0100.CR2"_s, u"IMG_3.CR2>FÉRIAS-0101.CR2"_s,
                              u"IMG_1.CR2>FÉRIAS-0102.CR2"_s, u"IMG_1.JPG>FÉRIAS-0102.JPG"_s}));

        // The custom extension, saved while chosen, and a second preset in its place.
        c.option2->setChecked(true);
        c.text4->setText(u"raw"_s);
        m_name = u"Outra"_s;
        choose(u"SavePreset"_s);
        QTRY_VERIFY(tavrel::engine::PresetStore().contains(u"Outra"_s));
        const QJsonArray listed =
            jsonOf(cli({u"--list-presets"_s, u"--json"_s})).value(u"presets"_s).toArray();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(1)[u"name"_s].toString(), u"Outra"_s);
        QCOMPARE(listed.at(1)[u"extension"_s].toString(), u"raw"_s);
        // Companions are off in effect with one extension for all, and saved so.
        QCOMPARE(listed.at(1)[u"companions"_s].toBool(), false);
    }

    // A preset saved by tavrel-cli fills every field and menu choice at once, and the list
    // follows; the stored choices of the order and companions stay the user's own.
    void cliPresetFillsTheWindow()
    {
        QCOMPARE(cli({u"--save-preset"_s, u"Cartão"_s, u"-p*.cr2"_s, u"-cCARD"_s, u"-s0007"_s,
                      u"--order=tamanho"_s, u"--reverse"_s, u"--companions"_s, u"--copy"_s})
                     .status,
                 0);
        const auto& c = m_window->controls();
        QCOMPARE(c.file1->count(), 0); // the designed empty start
        QVERIFY(listsPreset(u"Cartão"_s));
        choose(u"Preset"_s, u"Cartão"_s);
        QTRY_COMPARE(c.text1->text(), u"*.cr2"_s);
        QCOMPARE(c.text2->text(), u"CARD"_s);
        QCOMPARE(c.text3->text(), u"0007"_s);
        QVERIFY(c.option1->isChecked());
        QVERIFY(!c.text4->isEnabled());
        QVERIFY(c.check1->isChecked());
        QCOMPARE(c.file1->order(), (OrderChoice{FileOrder::Size, true}));
        QVERIFY(c.file1->companions());
        QCOMPARE(c.file1->count(), 4); // three CR2 and the JPEG that goes with IMG_1
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(stored(u"Ordem"_s), QString());
        QCOMPARE(stored(u"Companheiros"_s), QString());

        // A preset that continues the folder's numbering reads it once, as the entry does.
        QVERIFY(m_folder->addFile("CARD0041.CR2"));
        QCOMPARE(cli({u"--save-preset"_s, u"Série"_s, u"-p*.cr2"_s, u"-cCARD"_s, u"--continue"_s,
                      u"-ecr2"_s})
                     .status,
                 0);
        choose(u"Preset"_s, u"Série"_s);
        QTRY_COMPARE(c.text3->text(), u"0042"_s);
        QVERIFY(c.option2->isChecked());
        QCOMPARE(c.text4->text(), u"cr2"_s);
        QVERIFY(!c.file1->companions()); // the preset's choice, off
        QCOMPARE(c.file1->order(), OrderChoice{});
    }

    // Saving under a name there is asks first (No keeps the preset); deleting asks too,
    // and a deleted preset leaves both lists.
    void replacingAndDeletingAsk()
    {
        const auto& c = m_window->controls();
        m_name = u"Férias"_s;
        choose(u"SavePreset"_s);
        QTRY_VERIFY(tavrel::engine::PresetStore().contains(u"Férias"_s));
        QVERIFY(m_questions.isEmpty());
        c.text2->setText(u"NOVO"_s);
        m_answer = false;
        choose(u"SavePreset"_s);
        QTRY_COMPARE(m_questions.size(), 1);
        QCOMPARE(m_questions.last(), QString::fromUtf8("Já existe uma predefinição \"Férias\". "
                                                       "Substituí-la pelas escolhas atuais?"));
        QCOMPARE(codeOf(u"Férias"_s), u"MPQ"_s);
        m_answer = true;
        choose(u"SavePreset"_s);
        QTRY_COMPARE(codeOf(u"Férias"_s), u"NOVO"_s);

        m_answer = false;
        choose(u"DeletePreset"_s, u"Férias"_s);
        QTRY_COMPARE(m_questions.size(), 3);
        QCOMPARE(m_questions.last(), QString::fromUtf8("Excluir a predefinição \"Férias\"?"));
        QVERIFY(tavrel::engine::PresetStore().contains(u"Férias"_s));
        m_answer = true;
        choose(u"DeletePreset"_s, u"Férias"_s);
        QTRY_VERIFY(!tavrel::engine::PresetStore().contains(u"Férias"_s));
        QStringList shown;
        bool canDelete = true;
        withPresetsMenu([&](QMenu* presets) {
            for (QAction* action : presets->actions())
                if (!action->isSeparator())
                    shown << action->text() + (action->isEnabled() ? u""_s : u" (off)"_s);
            canDelete = presets->findChild<QMenu*>(u"DeletePresetMenu"_s)->isEnabled();
        });
        QCOMPARE(shown, (QStringList{QString::fromUtf8("Salvar as escolhas atuais…"),
                                     QString::fromUtf8("Nenhuma predefinição salva (off)"),
                                     QString::fromUtf8("Excluir predefinição (off)"),
                                     u"Lembrar as escolhas ao fechar"_s}));
        QVERIFY(!canDelete);
        QVERIFY(m_messages.isEmpty());
    }

    // A name that cannot name a preset, or an initial code the field refuses, saves
    // nothing and says why.
    void refusedSavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("blanks only") << u"   "_s << u"MPQ"_s << u"está vazio"_s;
        QTest::newRow("a tab") << u"a\tb"_s << u"MPQ"_s << u"caracteres de controle"_s;
        QTest::newRow("a refused code") << u"Boa"_s << u"a/b"_s << u"não pode conter \"/\""_s;
    }
    void refusedSavesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        m_window->controls().text2->setText(code);
        m_name = name;
        choose(u"SavePreset"_s);
        QTRY_COMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(message), qPrintable(m_messages.first()));
        QCOMPARE(tavrel::engine::PresetStore().names(), QStringList());
    }

    // A damaged value gives its field's default and the message names the preset and the
    // field; the other values fill their fields.
    void damagedValueIsNamedWhenApplied()
    {
        QVERIFY(tavrel::platform::writeSettingSection(u"Korvane"_s, u"Predefinicao.Velha"_s,
                                                      {{u"Padrao"_s, u"*.txt"_s},
                                                       {u"Codigo"_s, u"VELHA"_s},
                                                       {u"Inicio"_s, u"1x"_s},
                                                       {u"Ordem"_s, u"aleatoria"_s},
                                                       {u"Copias"_s, u"1"_s}}));
        const auto& c = m_window->controls();
        c.text3->setText(u"55"_s);
        choose(u"Preset"_s, u"Velha"_s);
        QTRY_COMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first(),
                 QString::fromUtf8("A predefinição \"Velha\" guarda um valor danificado em "
                                   "Começar a numerar (\"1x\"): vale o padrão do campo.\n"
                                   "A predefinição \"Velha\" guarda um valor danificado em Ordem "
                                   "dos números (\"aleatoria\"): vale o padrão do campo."));
        QCOMPARE(c.text1->text(), u"*.txt"_s);
        QCOMPARE(c.text2->text(), u"VELHA"_s);
        QCOMPARE(c.text3->text(), u"000"_s);
        QVERIFY(c.check1->isChecked());
        QCOMPARE(c.file1->order(), OrderChoice{});
        QCOMPARE(c.file1->count(), 1);
    }

    // Off as designed: the next start has the designed fields. On: closing keeps the
    // choices as "(últimas escolhas)", and the next start fills the fields and the menu's
    // choices from them without listing anything; the position is saved as before.
    void rememberedChoicesAcrossARestart()
    {
        const auto& c = m_window->controls();
        QCOMPARE(rememberEntryChecked(), false);
        c.text2->setText(u"ESQUECIDO"_s);
        closeWindow();
        QVERIFY(!tavrel::engine::PresetStore().contains(tavrel::engine::rememberedChoicesName()));
        m_window = newWindow();
        QCOMPARE(m_window->controls().text2->text(), u"MPQ"_s);

        choose(u"RememberChoices"_s);
        QCOMPARE(stored(u"LembrarEscolhas"_s), u"1"_s);
        QCOMPARE(rememberEntryChecked(), true);
        const auto& on = m_window->controls();
        on.text1->setText(u"*.cr2"_s);
        on.text2->setText(u"LEMBRADO"_s);
        on.text3->setText(u"0050"_s);
        on.option2->setChecked(true);
        on.text4->setText(u"raw"_s);
        actions()->chooseOrder({FileOrder::Natural, true});
        const QString order = stored(u"Ordem"_s);
        closeWindow();
        QVERIFY(!stored(u"Top"_s).isEmpty() && !stored(u"Left"_s).isEmpty());
        QVERIFY(tavrel::engine::PresetStore().contains(tavrel::engine::rememberedChoicesName()));

        // The kept choices, not the stored order nor the designed fields.
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Ordem"_s, u"foto"_s));
        m_window = newWindow();
        const auto& again = m_window->controls();
        QCOMPARE(again.text1->text(), u"*.cr2"_s);
        QCOMPARE(again.text2->text(), u"LEMBRADO"_s);
        QCOMPARE(again.text3->text(), u"0050"_s);
        QVERIFY(again.option2->isChecked());
        QVERIFY(again.text4->isEnabled());
        QCOMPARE(again.text4->text(), u"raw"_s);
        QCOMPARE(again.file1->order(), (OrderChoice{FileOrder::Natural, true}));
        QCOMPARE(again.file1->count(), 0); // nothing listed before the first change
        QCOMPARE(stored(u"Ordem"_s), u"foto"_s);
        QVERIFY(!order.isEmpty());
        again.text1->setText(u"*.CR2"_s);
        QCOMPARE(again.file1->count(), 3);
        QVERIFY(m_messages.isEmpty());

        // Off again: the kept preset stays, the start is the designed one.
        choose(u"RememberChoices"_s);
        QCOMPARE(stored(u"LembrarEscolhas"_s), u"0"_s);
        closeWindow();
        m_window = newWindow();
        QCOMPARE(m_window->controls().text2->text(), u"MPQ"_s);
        QCOMPARE(m_window->controls().file1->order(), (OrderChoice{FileOrder::DateTaken, false}));
        QVERIFY(tavrel::engine::PresetStore().contains(tavrel::engine::rememberedChoicesName()));
    }

    // A kept value that is damaged gives its field's default at the start, and is named
    // once the window shows.
    void damagedRememberedValueIsNamedAtTheStart()
    {
        m_window.reset();
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"LembrarEscolhas"_s,
                                               u"1"_s));
        QVERIFY(tavrel::platform::writeSettingSection(
            u"Korvane"_s, u"Predefinicao."_s + tavrel::engine::rememberedChoicesName(),
            {{u"Codigo"_s, QString(31, u'C')}, {u"Inicio"_s, u"0003"_s}}));
        m_window = newWindow();
        QCOMPARE(m_window->controls().text2->text(), u"MPQ"_s);
        QCOMPARE(m_window->controls().text3->text(), u"0003"_s);
        QTRY_COMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(u"\"(últimas escolhas)\""_s) &&
                     m_messages.first().contains(u"Código inicial"_s),
                 qPrintable(m_messages.first()));
    }

    // The entries of the submenu, in the natural order of the names, and the names a
    // screen reader reads for them.
    void entriesInNaturalOrderWithTheirNames()
    {
        for (const QString& name : {u"Férias 10"_s, u"Férias 2"_s, u"A & B"_s})
            QVERIFY(tavrel::engine::PresetStore().write(name, {}));
        QStringList names, spoken, deletable;
        withPresetsMenu([&](QMenu* presets) {
            for (QAction* action : presets->actions())
                if (action->objectName() == u"Preset")
                    names << action->data().toString();
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(presets);
            QVERIFY(menu);
            for (int i = 0; i < menu->childCount(); ++i)
                spoken << menu->child(i)->text(QAccessible::Name);
            for (QAction* action : presets->findChild<QMenu*>(u"DeletePresetMenu"_s)->actions())
                deletable << action->data().toString();
        });
        QCOMPARE(names, (QStringList{u"A & B"_s, u"Férias 2"_s, u"Férias 10"_s}));
        QCOMPARE(deletable, names);
        QVERIFY2(spoken.contains(u"A & B"_s) &&
                     spoken.contains(QString::fromUtf8("Salvar as escolhas atuais…")) &&
                     spoken.contains(QString::fromUtf8("Excluir predefinição")),
                 qPrintable(spoken.join(u'|')));
    }

private:
    std::unique_ptr<MainWindow> newWindow()
    {
        auto window = std::make_unique<MainWindow>(
            MainWindowOptions{m_folder->path(), {tavrel::platform::Volume{"/", {}}}});
        window->show();
        return window;
    }
    BatchActions* actions() { return m_window->findChild<BatchActions*>(); }

    void closeWindow()
    {
        const int ends = m_ends;
        m_window->close();
        QCOMPARE(m_ends, ends + 1);
        m_window.reset();
    }

    // Opens List1's menu and hands its presets' submenu to the step, then closes it.
    void withPresetsMenu(const std::function<void(QMenu*)>& step)
    {
        withListMenu(*m_window, [&](QMenu* menu) {
            auto* presets = menu->findChild<QMenu*>(u"PresetsMenu"_s);
            QVERIFY(presets);
            step(presets);
        });
    }

    // Triggers the submenu's entry of that object name (and preset, for the entries of
    // one preset each).
    void choose(const QString& objectName, const QString& preset = {})
    {
        bool found = false;
        withPresetsMenu([&](QMenu* presets) {
            for (QAction* action : presets->findChildren<QAction*>(objectName)) {
                if (preset.isEmpty() || action->data().toString() == preset) {
                    found = true;
                    action->trigger();
                    return;
                }
            }
        });
        QVERIFY2(found, qPrintable(objectName + u' ' + preset));
    }

    bool listsPreset(const QString& name)
    {
        bool listed = false;
        withPresetsMenu([&](QMenu* presets) {
            for (QAction* action : presets->actions())
                listed |= action->objectName() == u"Preset" && action->data().toString() == name;
        });
        return listed;
    }

    bool rememberEntryChecked()
    {
        bool checked = false;
        withPresetsMenu([&](QMenu* presets) {
            checked = presets->findChild<QAction*>(u"RememberChoices"_s)->isChecked();
        });
        return checked;
    }

    static QString codeOf(const QString& name)
    {
        const std::optional<tavrel::engine::Preset> preset =
            tavrel::engine::PresetStore().read(name);
        return preset ? preset->form.initialCode : QString();
    }

    std::optional<QTemporaryDir> m_config;
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_messages;
    QStringList m_questions;
    bool m_answer = true;
    QString m_name;
    int m_askedLimit = 0;
    int m_ends = 0;
};

QTEST_MAIN(TestPresetsMenu)
#include "tst_presets_menu.moc"
