// What Form1 tells a user beyond its pictures: the names and descriptions a screen
// reader announces, the focus shown from the start, and long folder names in full.
#include "about_window/about_window.h"
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/window/main_window.h"
#include "temp_folder.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using tavrel::main_window::MainWindow;

namespace {

QAccessibleInterface* accessibleOf(QWidget* root, const QString& name)
{
    QWidget* widget = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

class TestMainWindowAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        QVERIFY(m_folder.addFolder("uma pasta com um nome comprido demais para a lista"));
        m_window = std::make_unique<MainWindow>(
            tavrel::main_window::MainWindowOptions{m_folder.path(), {{"/", {}}}});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanupTestCase() { m_window.reset(); }

    // Every control a user reaches is announced by a Portuguese name and, where its
    // name alone leaves the use open, a description; the image buttons are buttons.
    void announced_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("described");
        auto row = [](const char* control, QAccessible::Role role, const QString& name,
                      bool described) {
            QTest::newRow(control) << QString::fromLatin1(control) << role << name << described;
        };
        row("Drive1", QAccessible::ComboBox, u"Unidade"_s, true);
        row("Dir1", QAccessible::List, u"Pastas"_s, true);
        row("Text1", QAccessible::EditableText, u"Tipo de arquivo"_s, true);
        row("Text2", QAccessible::EditableText, u"Código inicial"_s, true);
        row("Text3", QAccessible::EditableText, u"Começar a numerar à partir de"_s, true);
        row("Check1", QAccessible::CheckBox, u"Crie cópias e renomeie somente as cópias"_s, true);
        row("Option1", QAccessible::RadioButton, u"Extensão original"_s, true);
        row("Option2", QAccessible::RadioButton, u"Extensão customizada"_s, true);
        row("Text4", QAccessible::EditableText, u"Extensão digitada"_s, true);
        row("Command1", QAccessible::Button, u"Inicia"_s, true);
        row("List1", QAccessible::List, u"Arquivos encontrados"_s, true);
        row("Label2", QAccessible::StaticText, u"0"_s, true); // the number it shows
        row("Image2", QAccessible::Button, u"Sobre o Tavrel"_s, true);
        row("Image1", QAccessible::Button, u"Sair"_s, true);
    }
    void announced()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(bool, described);
        QAccessibleInterface* accessible = accessibleOf(m_window.get(), control);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
        // On Linux Qt reports a drop-down list's chosen entry as its name; what the list
        // is for comes from the label related to it.
        if (role == QAccessible::ComboBox) {
            const auto labels = accessible->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels[0].first->text(QAccessible::Name), name);
        } else {
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        QCOMPARE(!accessible->text(QAccessible::Description).isEmpty(), described);
    }

    // A screen reader's press on an image button is a click.
    void imageButtonsPress()
    {
        QAccessibleInterface* exit = accessibleOf(m_window.get(), u"Image1"_s);
        QAccessibleActionInterface* actions = exit->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        auto* image = m_window->findChild<QWidget*>(u"Image1"_s);
        // Only the signal is watched: the program's end is not run here.
        QObject::disconnect(image, SIGNAL(clicked()), nullptr, nullptr);
        QSignalSpy clicked(image, SIGNAL(clicked()));
        // A button's press is animated, as a real push button's: the click follows.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicked.size(), 1);
    }

    // The window opens with the focus on Drive1 and shows it there at once, as it does
    // after a Tab.
    void startingFocusIsShown()
    {
        auto* drive1 = m_window->controls().drive1;
        QCOMPARE(QApplication::focusWidget(), drive1);
        const QImage focused = drive1->grab().toImage();
        m_window->controls().dir1->setFocus(Qt::MouseFocusReason);
        const QImage unfocused = drive1->grab().toImage();
        QVERIFY(focused != unfocused);
        drive1->setFocus();
    }

    // A folder name too long for Dir1's width is shown whole in its tooltip.
    void folderNamesInTooltips()
    {
        auto* dir1 = m_window->controls().dir1;
        const QString name = u"uma pasta com um nome comprido demais para a lista"_s;
        const auto items = dir1->findItems(name, Qt::MatchEndsWith);
        QCOMPARE(items.size(), 1);
        QVERIFY(dir1->fontMetrics().horizontalAdvance(items[0]->text()) > dir1->width());
        QCOMPARE(items[0]->toolTip().trimmed(), name);
        for (int row = 0; row < dir1->count(); ++row)
            QVERIFY(!dir1->item(row)->toolTip().isEmpty());
    }

private:
    TempFolder m_folder;
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestMainWindowAccessible)
#include "tst_main_window_accessible.moc"
