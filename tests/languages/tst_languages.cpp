// The program in the user's language: started in the environment ctest gives it (C,
// pt_BR, en_US, a language without a translation), it shows every caption of the window,
// of the context menu, of the preview, of a message box, of --help and of tavrel-cli in
// the language it should: the Portuguese source texts, or the English ones. No text of the other
// language shows anywhere: the translation file says which texts are which.
#include "about_window/about_window.h"
#include "cli_runner.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/window/command_line.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"
#include "preview_window_wait.h"
#include "temp_folder.h"
#include "texts/language.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using tavrel::main_window::BatchActions;
using tavrel::main_window::MainWindow;

namespace {

// The texts of each language in the translation file: the sources (Portuguese) and the
// English translations.
struct TranslationTexts {
    // Sets, so that initTestCase can subtract one language from the other; a text that is the same
    // in both drops out of either difference.
    QSet<QString> portuguese;
    QSet<QString> english;
};

// Goes through the elements in document order and sorts the text of each source and translation
// into its set, whatever message or context it belongs to.
TranslationTexts readTranslationFile()
{
    TranslationTexts texts;
    QFile file(QStringLiteral(TAVREL_TS_FILE));
    // An unreadable file gives two empty sets. The size check in initTestCase turns that into a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    // readNextStartElement() also returns false at an end tag, so atEnd() decides when the walk is
    // over. After an XML error atEnd() is true too, and the texts read so far are returned.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"source")
            texts.portuguese.insert(xml.readElementText());
        else if (xml.isStartElement() && xml.name() == u"translation")
            texts.english.insert(xml.readElementText());
        else if (!xml.isStartElement())
            xml.readNext();
    }
    return texts;
}

// Every text a widget and its children show or give to assistive technology.
QStringList shownTexts(const QWidget* window)
{
    // A top-level window's title is no child widget's text, so it is put in first.
    QStringList texts{window->windowTitle()};
    QList<const QWidget*> widgets{window};
    // findChildren() goes down through all levels and does not ask whether a widget is visible, so
    // the captions of hidden widgets are collected too.
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        // Only labels and buttons give their text here. Table cells, table headers and menu
        // entries are not covered, which is why the tests for the preview and the context menu
        // collect those themselves.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
    }
    // Unset names, descriptions and tooltips come back as empty strings and say nothing about the
    // language.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Qt Test calls initTestCase first, then the test slots in the order they are declared, then
// cleanupTestCase. The slots share one main window and one set of forbidden texts. Expected texts
// are written out in both languages and chosen by pick(), while checkNoneWrong() looks for stray
// texts that no comparison names.
class TestLanguages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // This variable only tells the test what to expect. With any value other than "en", or
        // with none, the Portuguese texts are expected.
        m_english = qEnvironmentVariable("TAVREL_TEST_LANGUAGE") == u"en";
        const TranslationTexts texts = readTranslationFile();
        // With empty sets m_wrong would be empty as well, and every checkNoneWrong() would pass
        // without having checked anything.
        QVERIFY(texts.portuguese.size() > 100);
        // The texts the other language has and this one has not ("OK", "Original" are
        // both): none of them may show.
        m_wrong = m_english ? texts.portuguese - texts.english : texts.english - texts.portuguese;
        // Comes before the window is built, because a caption translated during construction takes
        // the translation installed at that moment.
        tavrel::texts::installTranslations();
        // Portuguese is the language of the source texts, so no installed language, an empty
        // string, is the right answer for it.
        QCOMPARE(tavrel::texts::installedLanguage(), (m_english ? u"en"_s : QString()));
        // The single file behind the preview's one row and its count of "1 file will be renamed; 0
        // keep their names."
        QVERIFY(m_folder.addFile("a.txt"));
        m_window = std::make_unique<MainWindow>(
            tavrel::main_window::MainWindowOptions{m_folder.path(), {{"/", {}}}, true});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Destroys the window while m_folder, the folder it was opened on, still exists.
    void cleanupTestCase() { m_window.reset(); }

    void windowCaptions()
    {
        // Finds a widget by its object name and returns its caption. A name that is not found, or
        // a widget that is neither label nor button, gives an empty string, so the comparison
        // fails with both values printed.
        const auto caption = [this](const char* name) {
            auto* widget = m_window->findChild<QWidget*>(QString::fromLatin1(name));
            if (auto* label = qobject_cast<QLabel*>(widget))
                return label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                return button->text();
            return QString();
        };
        QCOMPARE(caption("Command1"), pick("Inicia", "Start"));
        QCOMPARE(caption("Label1_0"), pick("Tipo de arquivo:  (  *.*  ou ex.  *.txt;*.wav;*.rtf )",
                                           "File type:  (  *.*  or e.g.  *.txt;*.wav;*.rtf )"));
        QCOMPARE(caption("Label1_1"), pick("Código inicial:", "Initial code:"));
        QCOMPARE(caption("Label1_2"),
                 pick("Começar a numerar à partir de:", "Start numbering from:"));
        QCOMPARE(caption("Label1_3"), pick("Extensão:", "Extension:"));
        QCOMPARE(caption("Label1_4"), pick("Arquivos encontrados", "Files found"));
        QCOMPARE(caption("Check1"), pick("Crie cópias e renomeie somente as cópias",
                                         "Make copies and rename only the copies"));
        // The word is the same in both languages, so there is nothing to pick.
        QCOMPARE(caption("Option1"), u"Original"_s);
        QCOMPARE(caption("Option2"), pick("Customizada", "Custom"));
        // caption() reads only the text of labels and buttons, so accessible names are asked of
        // the widget itself.
        QCOMPARE(m_window->findChild<QWidget*>(u"Drive1"_s)->accessibleName(),
                 pick("Unidade", "Drive"));
        QCOMPARE(m_window->findChild<QWidget*>(u"Image1"_s)->accessibleName(),
                 pick("Sair", "Exit"));
        // The comparisons above cover the captions they name; this catches a wrong-language text
        // on any other label, button, tooltip or accessible name of the window.
        checkNoneWrong(shownTexts(m_window.get()));

        // It has no parent, so the search through the main window's children does not reach it and
        // it needs a check of its own.
        tavrel::about_window::AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(shownTexts(&about).contains(pick("Contato:", "Contact:")));
        checkNoneWrong(shownTexts(&about));
    }

    void contextMenu()
    {
        QStringList entries;
        auto* actions = m_window->findChild<BatchActions*>();
        // The zero timer fires only once an event loop runs again, so the entries are read before
        // the menu closes. Top-level entries come first, including the submenus' titles, then
        // those of the order menu, then those of the presets menu.
        const auto connection = connect(actions, &BatchActions::menuShown, this, [&](QMenu* menu) {
            QTimer::singleShot(0, menu, &QMenu::close);
            for (const QAction* action : menu->actions())
                entries << action->text();
            for (const QString& name : {u"OrderMenu"_s, u"PresetsMenu"_s}) {
                if (const auto* submenu = menu->findChild<QMenu*>(name)) {
                    for (const QAction* action : submenu->actions())
                        entries << action->text();
                }
            }
        });
        // The lambda holds a reference to the local list, but the sender lives on with the window.
        // The guard cuts the connection on each way out, also when a failed comparison returns
        // early.
        const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
        // A scroll area receives its mouse and context menu events through its viewport, so the
        // event is sent there.
        QWidget* viewport = m_window->findChild<QAbstractScrollArea*>(u"List1"_s)->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        // sendEvent() delivers before it returns, so the event may live on the stack.
        QApplication::sendEvent(viewport, &event);
        // Separators are actions without text.
        entries.removeAll(QString());
        // Compared entry by entry and in order: a menu entry that is added, moved or reworded has
        // to be changed in both lists.
        const QStringList expected =
            m_english ? QStringList{u"Preview new names…"_s,
                                    u"Undo the last batch"_s,
                                    u"Order of the numbers"_s,
                                    u"Companion files share one number"_s,
                                    u"Continue the folder's numbering"_s,
                                    u"Presets"_s,
                                    u"Alphabetical"_s,
                                    u"Alphabetical, 2 before 10"_s,
                                    u"Date taken"_s,
                                    u"Date modified"_s,
                                    u"Size"_s,
                                    u"Manual order"_s,
                                    u"Reversed order"_s,
                                    u"Save the current choices…"_s,
                                    u"No preset saved"_s,
                                    u"Delete preset"_s,
                                    u"Remember my choices on close"_s}
                      : QStringList{QString::fromUtf8("Visualizar nomes novos…"),
                                    QString::fromUtf8("Desfazer o último lote"),
                                    QString::fromUtf8("Ordem dos números"),
                                    QString::fromUtf8("Arquivos companheiros com o mesmo número"),
                                    QString::fromUtf8("Continuar a numeração da pasta"),
                                    QString::fromUtf8("Predefinições"),
                                    QString::fromUtf8("Alfabética"),
                                    QString::fromUtf8("Alfabética, 2 antes de 10"),
                                    u"Data da foto"_s,
                                    QString::fromUtf8("Data de modificação"),
                                    u"Tamanho"_s,
                                    u"Ordem manual"_s,
                                    u"Ordem inversa"_s,
                                    QString::fromUtf8("Salvar as escolhas atuais…"),
                                    QString::fromUtf8("Nenhuma predefinição salva"),
                                    QString::fromUtf8("Excluir predefinição"),
                                    u"Lembrar as escolhas ao fechar"_s};
        QCOMPARE(entries, expected);
        checkNoneWrong(entries);
    }

    void previewWindow()
    {
        QStringList headers, outcomes, texts;
        // Queued before preview() is called and run by the event loop that works while the preview
        // is open. The lists are filled there and compared after preview() has returned.
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            // The preview is closed on leaving the lambda, which lets preview() return.
            const auto close = qScopeGuard([preview] { preview->reject(); });
            // Headers and cells come from the model, since shownTexts() does not read tables.
            // Column 2 is the one headed "What happens". Without a row, the index is invalid and
            // the outcome is an empty string, which fails the comparison below.
            const QAbstractItemModel* rows = preview->table()->model();
            for (int column = 0; column < rows->columnCount(); ++column)
                headers << rows->headerData(column, Qt::Horizontal).toString();
            outcomes << rows->index(0, 2).data().toString();
            texts = shownTexts(preview);
        });
        m_window->findChild<BatchActions*>()->preview();
        const QStringList expected =
            m_english ? QStringList{u"Current name"_s, u"New name"_s, u"What happens"_s}
                      : QStringList{u"Nome atual"_s, u"Nome novo"_s, u"O que acontece"_s};
        QCOMPARE(headers, expected);
        QCOMPARE(outcomes, QStringList{pick("renomeado", "renamed")});
        // The count is part of the text, so this also checks the singular for 1 and the plural for
        // 0. A failure prints all the texts found.
        QVERIFY2(texts.contains(pick("1 arquivo será renomeado; 0 mantêm o nome.",
                                     "1 file will be renamed; 0 keep their names.")),
                 qPrintable(texts.join(u'\n')));
        QVERIFY(texts.contains(pick("Fechar", "Close")));
        checkNoneWrong(texts + headers + outcomes);
    }

    // Qt's own buttons follow the program's language, Portuguese also under C.
    void messageBoxButtons()
    {
        QStringList buttons;
        QTimer::singleShot(0, this, [&] {
            // The box may not be up yet when the timer fires; QTRY_VERIFY keeps processing events
            // until it is or the time runs out.
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                buttons << button->text();
            // Ends the box, so that showMessageWithDetails() returns; the captions have been read
            // by then.
            box->button(QMessageBox::Ok)->click();
        });
        tavrel::platform::showMessageWithDetails(m_window.get(), u"x"_s, u"y"_s, 48);
        // The order of the buttons is not under test, so both sides are sorted. That is why
        // "Mostrar detalhes..." stands before "OK", but "OK" before "Show Details...".
        buttons.sort();
        QCOMPARE(buttons, (m_english ? QStringList{u"OK"_s, u"Show Details..."_s}
                                     : QStringList{u"Mostrar detalhes..."_s, u"OK"_s}));

        // The second lambda appends to the same list, which must not keep the first box's
        // captions.
        buttons.clear();
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                buttons << button->text();
            // Closes the box as the Escape key would. The answer is not looked at, only the
            // captions.
            box->escapeButton()->click();
        });
        tavrel::platform::askYesNo(m_window.get(), u"x"_s);
        buttons.sort();
        QCOMPARE(buttons, (m_english ? QStringList{u"No"_s, u"Yes"_s}
                                     : QStringList{QString::fromUtf8("Não"), u"Sim"_s}));
    }

    void commandLine()
    {
        // Called inside the test process: the help comes back as bytes in output, and errors in
        // error.
        const tavrel::CommandLine help = tavrel::readCommandLine({"tavrel", "--help"});
        const QString text = QString::fromUtf8(help.output);
        QVERIFY2(text.startsWith(
                     pick("Uso: tavrel [opções] [PASTA]\n", "Usage: tavrel [options] [FOLDER]\n")),
                 qPrintable(text));
        QVERIFY(text.contains(pick("  PASTA  ", "  FOLDER  ")));
        QVERIFY(text.contains(u"-h, --help"_s) && text.contains(u"-v, --version"_s));
        // Takes what follows the last double space of a line, the option's description, because
        // the translation file holds descriptions and not padded lines. With three spaces of
        // padding one is left in front, which trimmed() removes. A line without a double space is
        // checked whole.
        for (const QString& line : text.split(u'\n')) {
            const QString words = line.section(u"  "_s, -1).trimmed();
            QVERIFY2(!m_wrong.contains(words), qPrintable(line));
        }

        const tavrel::CommandLine folder = tavrel::readCommandLine({"tavrel", "/nowhere/at/all"});
        QCOMPARE(folder.error,
                 pick("tavrel: Não foi possível abrir a pasta '/nowhere/at/all': a pasta não "
                      "existe\n",
                      "tavrel: Cannot open folder '/nowhere/at/all': No such file or "
                      "directory\n")
                     .toUtf8());
        // The byte E9 alone is not valid UTF-8, and the message must give it back unchanged.
        // Through pick() and QString it would become a replacement character, so both expected
        // texts are written as raw bytes.
        const tavrel::CommandLine unknown = tavrel::readCommandLine({"tavrel", "--x\xe9"});
        QCOMPARE(unknown.error, (m_english ? QByteArray("tavrel: Unknown option 'x\xe9'.\n")
                                           : QByteArray("tavrel: Op\xc3\xa7\xc3\xa3o "
                                                        "desconhecida 'x\xe9'.\n")));
    }

    // tavrel-cli, started with the same environment: its help, a usage error and an end
    // report. The JSON output's words stay as they are in every language.
    void cliCommandLine()
    {
        // The language variables stay as ctest set them. Only the display variables go, so the
        // tool has to manage without a desktop session.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_s);
        env.remove(u"WAYLAND_DISPLAY"_s);

        const CliRun help = runCli({u"--help"_s}, env);
        QCOMPARE(help.status, 0);
        const QString text = QString::fromUtf8(help.out);
        QVERIFY2(text.startsWith(pick("Uso: tavrel-cli [OPÇÕES] PASTA\n",
                                      "Usage: tavrel-cli [OPTIONS] FOLDER\n")),
                 qPrintable(text));
        // The placeholder is translated and its padding changes with it: PADRÃO and 4 spaces,
        // PATTERN and 3, both 10 characters, so the descriptions stay in one column.
        QVERIFY(text.contains(pick("  -p, --pattern PADRÃO    padrões separados",
                                   "  -p, --pattern PATTERN   patterns separated")));
        // These are values the user types, so they are the same in both languages.
        QVERIFY(text.contains(u"alfabetica|natural|foto|modificacao|tamanho"_s));
        QVERIFY(text.contains(pick("\nSaída: 0 tudo feito;", "\nExit status: 0 all done;")));
        QVERIFY(!text.contains(m_english ? u"PASTA"_s : u"FOLDER"_s));

        // A pattern but no folder: a usage error, with status 2 and the message on the error
        // stream.
        const CliRun missing = runCli({u"-p*"_s}, env);
        QCOMPARE(missing.status, 2);
        QCOMPARE(QString::fromUtf8(missing.err),
                 pick("tavrel-cli: Falta a PASTA.\nUse 'tavrel-cli --help' para ver as opções.\n",
                      "tavrel-cli: FOLDER is missing.\nUse 'tavrel-cli --help' to see the "
                      "options.\n"));

        // b's new name, with its extension of 250, is longer than a name can be.
        TempFolder folder;
        // The old name has 2 + 250 = 252 bytes and still fits the usual limit of 255. The new one,
        // "MPQ", three digits, a dot and the extension, has 7 + 250 = 257 and does not.
        const QByteArray longName = "b." + QByteArray(250, 'e');
        QVERIFY(folder.addFile("a.txt") && folder.addFile(longName));
        const QString path = QString::fromUtf8(folder.path());
        // The plan comes before the real batch, which needs both files still under their old
        // names. Only the first line, that of a.txt, is compared.
        const CliRun plan = runCli({u"-n"_s, u"-p*"_s, path}, env);
        QCOMPARE(plan.status, 0);
        QVERIFY2(
            plan.out.startsWith(
                pick("a.txt\tMPQ000.txt\trenomeado\n", "a.txt\tMPQ000.txt\trenamed\n").toUtf8()),
            plan.out.constData());

        // One file is renamed and one is not, hence status 1, between 0 for all done and 2 for a
        // usage error. The report for people goes to the error stream, also with --json.
        const CliRun batch = runCli({u"--json"_s, u"-p*"_s, path}, env);
        QCOMPARE(batch.status, 1);
        QCOMPARE(
            QString::fromUtf8(batch.err),
            pick("1 de 2 arquivos não foram renomeados.\n", "1 of 2 files were not renamed.\n") +
                QString::fromUtf8(longName) + pick(": nome longo demais\n", ": name too long\n"));
        const QJsonObject json = jsonOf(batch);
        QCOMPARE(json.value(u"end"_s).toString(), u"completed"_s);
        const QJsonArray files = json.value(u"files"_s).toArray();
        // Checked before files[0] and files[1] are read, since a failed comparison leaves the
        // function.
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].toObject().value(u"outcome"_s).toString(), u"renamed"_s);
        QCOMPARE(files[1].toObject().value(u"outcome"_s).toString(), u"failed"_s);
        // Unlike the outcome words, the reason is a sentence for people and follows the language.
        QCOMPARE(files[1].toObject().value(u"reason"_s).toString(),
                 pick("nome longo demais", "name too long"));
    }

private:
    // Portuguese comes first, then English. Both are read as UTF-8, as accented letters need.
    QString pick(const char* portuguese, const char* english) const
    {
        return QString::fromUtf8(m_english ? english : portuguese);
    }

    // Compares whole texts exactly, so a text with a value filled in has to be checked by its own
    // comparison. A failure marks the running test as failed but returns only from this helper;
    // the caller goes on.
    void checkNoneWrong(const QStringList& texts)
    {
        for (const QString& text : texts)
            QVERIFY2(!m_wrong.contains(text),
                     qPrintable(u"shown in the other language: "_s + text));
    }

    bool m_english = false;
    // The texts found only in the other language; filled once in initTestCase and only read
    // afterwards.
    QSet<QString> m_wrong;
    // Declared before m_window, so it is destroyed after it.
    TempFolder m_folder;
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
