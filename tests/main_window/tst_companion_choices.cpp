// Companion files and the folder's numbering as the user reaches them in Form1: the two
// entries of List1's menu, the list and the preview with groups, the choice kept for
// the next start and off while a custom extension is chosen, and Text3 continuing the
// folder's series.
#include "found_files.h"
#include "list_menu.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "platform/files/settings_store.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"
#include "preview_window_wait.h"
#include "temp_folder.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::MessageRecord;
using tavrel::platform::Volume;
using Names = std::vector<QByteArray>;

class TestCompanionChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(m_state.emplace().isValid());
        qputenv("XDG_STATE_HOME", m_state->path());
        // Each test starts from the designed choice: each file its own number.
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Companheiros"_s, {}));
        QVERIFY(m_folder.emplace().isValid());
        for (const QByteArray name :
             {"IMG_0412.JPG", "IMG_0412.CR2", "IMG_0412.CR2.xmp", "IMG_0413.JPG", "notes.txt"})
            QVERIFY(m_folder->addFile(name, "content of " + name));
        m_messages.clear();
        tavrel::platform::setMessageHandler(
            [this](const MessageRecord& message) { m_messages << message.text; });
        m_window = newWindow();
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
        m_state.reset();
        tavrel::platform::setMessageHandler({});
    }

    // The choice, off as designed, groups the list at once: companions indented under
    // the file they go with, Label2 counting files. It is kept for the next start.
    void choiceGroupsTheListAndIsKept()
    {
        const auto& c = m_window->controls();
        QAbstractItemModelTester tester(c.file1,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.text1->setText(u"*.JPG"_s);
        QCOMPARE(listed(c.list1), (QStringList{u"IMG_0412.JPG"_s, u"IMG_0413.JPG"_s}));
        QCOMPARE(menuEntry(u"CompanionsChoice"_s, true).checked, false);
        QCOMPARE(listed(c.list1), grouped());
        QCOMPARE(c.label2->text(), u"4"_s);
        // The tooltip holds the name alone.
        QCOMPARE(c.file1->index(1).data(Qt::ToolTipRole).toString(), u"IMG_0412.CR2"_s);
        QCOMPARE(tavrel::platform::readSetting(u"Korvane"_s, u"Tavrel"_s, u"Companheiros"_s),
                 u"1"_s);

        m_window = newWindow();
        const auto& again = m_window->controls();
        QVERIFY(again.file1->companions());
        again.text1->setText(u"*.JPG"_s);
        QCOMPARE(listed(again.list1), grouped());
        QCOMPARE(menuEntry(u"CompanionsChoice"_s).checked, true);
    }

    // A custom extension would give every member of a group one name: while Option2 is
    // chosen the entry is off with the reason in its tooltip, and each file is numbered on
    // its own; Option1 brings the groups back.
    void customExtensionTurnsTheChoiceOff()
    {
        const auto& c = m_window->controls();
        m_window->findChild<BatchActions*>()->chooseCompanions(true);
        c.text1->setText(u"*.JPG"_s);
        QCOMPARE(listed(c.list1), grouped());
        c.option2->setChecked(true);
        QCOMPARE(listed(c.list1), (QStringList{u"IMG_0412.JPG"_s, u"IMG_0413.JPG"_s}));
        const EntryState off = menuEntry(u"CompanionsChoice"_s);
        QVERIFY(off.shown && !off.enabled && off.checked);
        QVERIFY2(off.toolTip.contains(u"extensão customizada"_s), qPrintable(off.toolTip));
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"IMG_0412.CR2", "IMG_0412.CR2.xmp", "MPQ000.MPQ",
                                           "MPQ001.MPQ", "notes.txt"}));
        c.option1->setChecked(true);
        QVERIFY(menuEntry(u"CompanionsChoice"_s).enabled);
        c.text1->setText(u"*.CR2"_s);
        QCOMPARE(listed(c.list1), (QStringList{u"IMG_0412.CR2"_s, u"    IMG_0412.CR2.xmp"_s}));
    }

    // The preview shows a group's number once, on a row of its own, with the members
    // under it; the copied rows are the files'. Its Inicia numbers the groups so.
    void previewShowsTheGroups()
    {
        const auto& c = m_window->controls();
        m_window->findChild<BatchActions*>()->chooseCompanions(true);
        c.text1->setText(u"*.JPG"_s);
        QStringList rows;
        QString copied;
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            QAbstractItemModel* model = preview->table()->model();
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            for (int row = 0; row < model->rowCount(); ++row)
                rows << model->index(row, 0).data().toString() + u'|' +
                            model->index(row, 1).data().toString() + u'|' +
                            model->index(row, 2).data().toString();
            preview->table()->selectAll();
            QTest::keySequence(preview->table(), QKeySequence::Copy);
            copied = QApplication::clipboard()->text();
            preview->findChild<QPushButton*>(u"PreviewStart"_s)->click();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(rows, (QStringList{u"|MPQ000|3 arquivos com o mesmo número"_s,
                                    u"    IMG_0412.JPG|    MPQ000.JPG|renomeado"_s,
                                    u"    IMG_0412.CR2|    MPQ000.CR2|renomeado"_s,
                                    u"    IMG_0412.CR2.xmp|    MPQ000.CR2.xmp|renomeado"_s,
                                    u"IMG_0413.JPG|MPQ001.JPG|renomeado"_s}));
        QCOMPARE(copied.count(u'\n'), 4);
        QVERIFY2(copied.startsWith(u"IMG_0412.JPG\tMPQ000.JPG\t"_s), qPrintable(copied));
        QTRY_COMPARE(m_folder->names(), (Names{"MPQ000.CR2", "MPQ000.CR2.xmp", "MPQ000.JPG",
                                               "MPQ001.JPG", "notes.txt"}));
    }

    // The entry writes into Text3 the number after the folder's highest name made of the
    // initial code and digits; with none, or at the series' end, it says so and leaves
    // Text3 alone.
    void continueNumberingWritesTheStart()
    {
        const auto& c = m_window->controls();
        auto* actions = m_window->findChild<BatchActions*>();
        QVERIFY(menuEntry(u"ContinueNumbering"_s).enabled);
        actions->continueNumbering();
        QCOMPARE(c.text3->text(), u"000"_s);
        QCOMPARE(m_messages, QStringList{QString::fromUtf8(
                                 "Nenhum nome da pasta é feito do código inicial e de "
                                 "algarismos: o início fica como está.")});

        QVERIFY(m_folder->addFile("MPQ0041.jpg") && m_folder->addFile("MPQ0007.CR2.xmp"));
        menuEntry(u"ContinueNumbering"_s, true);
        QCOMPARE(c.text3->text(), u"0042"_s);
        QCOMPARE(m_messages.size(), 1);
        c.text2->setText(u"mpq"_s);
        actions->continueNumbering();
        QCOMPARE(c.text3->text(), u"0042"_s);
        QCOMPARE(m_messages.size(), 2);

        c.text2->setText(u"F"_s);
        QVERIFY(m_folder->addFile("F99999.jpg"));
        actions->continueNumbering();
        QCOMPARE(c.text3->text(), u"0042"_s);
        QCOMPARE(m_messages.last(), QString::fromUtf8("A numeração da pasta não pode continuar: "
                                                      "depois de F99999.jpg não há número de "
                                                      "até 5 algarismos."));
    }

private:
    std::unique_ptr<MainWindow> newWindow()
    {
        auto window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        window->show();
        return window;
    }

    static QStringList grouped()
    {
        return {u"IMG_0412.JPG"_s, u"    IMG_0412.CR2"_s, u"    IMG_0412.CR2.xmp"_s,
                u"IMG_0413.JPG"_s};
    }

    // The entry of List1's menu of that object name, as the menu shows it; triggered
    // when asked.
    EntryState menuEntry(const QString& name, bool trigger = false)
    {
        return listMenuEntry(*m_window, name, trigger);
    }

    std::optional<TempFolder> m_state;
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_messages;
};

QTEST_MAIN(TestCompanionChoices)
#include "tst_companion_choices.moc"
