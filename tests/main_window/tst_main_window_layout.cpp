// Form1 as it opens: every control's name, text, place, font and state, and the
// keyboard order.
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/line_control.h"
#include "temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using tavrel::main_window::MainWindow;

// Shows one MainWindow over a temporary folder holding a.txt, then reads its controls back through
// controls() or by object name and compares them with expected values. The tables in the _data
// methods feed the test of the same name once per row. The window and folder are shared by the
// whole run, so tests that change text, enabling or the chosen option put them back. Qt Test runs
// the slots in the order declared, which lets initialState see the focus and the options before
// the later tests move them.
class TestMainWindowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        QVERIFY(m_folder.addFile("a.txt"));
        // The second option is left empty, so the test supplies no volumes, and what is checked
        // below does not depend on the machine's drives.
        m_window = std::make_unique<MainWindow>(
            tavrel::main_window::MainWindowOptions{m_folder.path(), {}});
        m_window->show();
        // Later tests read the focus widget and grab pictures of the controls, so the run goes on
        // only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanupTestCase() { m_window.reset(); }

    void window()
    {
        QCOMPARE(m_window->objectName(), u"Form1"_s);
        QCOMPARE(m_window->windowTitle(), u"TAVREL"_s);
        // At 15 twips to the pixel, 5220 / 15 = 348 and 3555 / 15 = 237.
        QCOMPARE(m_window->size(), QSize(348, 237)); // 5220 x 3555 twips
        QVERIFY(!m_window->windowIcon().isNull());
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    void initialState()
    {
        const auto& c = m_window->controls();
        QVERIFY(c.option1->isChecked());
        QVERIFY(!c.option2->isChecked());
        QVERIFY(!c.text4->isEnabled());
        QVERIFY(!c.check1->isChecked());
        // File1 is the found-files model: no hidden widget holds the listing.
        QVERIFY(!m_window->findChild<QWidget*>(u"File1"_s));
        QCOMPARE(c.file1->pattern(), u"*.*"_s);
        QCOMPARE(c.file1->folder(), m_folder.path());
        QCOMPARE(c.dir1->folder(), m_folder.path());
        QCOMPARE(tavrel::main_window::commandTag(c.command1), QString());
        QCOMPARE(c.command1->font().pixelSize(), 14);
        QVERIFY(c.command1->font().bold());
        // The folder does hold a.txt and the pattern is *.*, yet List1 starts with no rows.
        QCOMPARE(c.list1->count(), 0);
        // The cast gives both sides the same pointer type, which QCOMPARE needs to compile.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.drive1));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // pixels: twips / 15
        QTest::addColumn<QString>("text");
        // Positions in twips, as designed: Drive1 90,45,1620,315 and so on.
        auto row = [](const char* name, int l, int t, int w, int h, const QString& text) {
            // The row carries the control's name, so a failure report says which control is out of
            // place. The measures in the table are multiples of 15, so the integer division drops
            // nothing; a new row that is not would be rounded down.
            QTest::newRow(name) << QString::fromLatin1(name)
                                << QRect(l / 15, t / 15, w / 15, h / 15) << text;
        };
        // In pixels this is left 6, top 3, width 108 and height 21.
        row("Drive1", 90, 45, 1620, 315, {});
        row("Dir1", 90, 405, 1620, 1605, {});
        row("Text1", 1830, 300, 3285, 390, u"*.*"_s);
        row("Label1_0", 1830, 45, 3435, 240,
            u"Tipo de arquivo:  (  *.*  ou ex.  *.txt;*.wav;*.rtf )"_s);
        row("Label1_1", 1695, 750, 1125, 315, u"Código inicial:"_s);
        row("Text2", 2880, 735, 2235, 345, u"MPQ"_s);
        row("Label1_2", 1845, 1170, 2175, 195, u"Começar a numerar à partir de:"_s);
        row("Text3", 4170, 1125, 945, 360, u"000"_s);
        row("Check1", 1830, 2895, 3315, 285, u"Crie cópias e renomeie somente as cópias"_s);
        row("Label1_3", 1860, 1620, 705, 195, u"Extensão:"_s);
        row("Option1", 2640, 1590, 1245, 285, u"Original"_s);
        row("Option2", 2640, 1845, 1305, 285, u"Customizada"_s);
        row("Text4", 4080, 1815, 1035, 330, u"MPQ"_s);
        row("Command1", 3495, 2235, 1635, 615, u"Inicia"_s);
        row("Label2", 1830, 3225, 1065, 255, u"0"_s);
        row("Label1_4", 2955, 3255, 1545, 195, u"Arquivos encontrados"_s);
        row("List1", 90, 2055, 1620, 1425, {});
        row("Image2", 1920, 2295, 480, 480, {});
        row("Image1", 2625, 2310, 480, 480, {});
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // geometry() is relative to the parent widget, so a control placed inside another
        // container would fail here even if it looked right on screen.
        QCOMPARE(control->geometry(), geometry);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
        else if (auto* label = qobject_cast<QLabel*>(control); label && !text.isEmpty())
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), text);
    }

    void fieldsAndFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("fixedPitch");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Text1") << u"Text1"_s << 40 << true << 12 << false;
        QTest::newRow("Text2") << u"Text2"_s << 30 << true << 12 << false;
        QTest::newRow("Text3") << u"Text3"_s << 5 << false << 12 << true;
        QTest::newRow("Text4") << u"Text4"_s << 5 << true << 12 << false;
    }
    void fieldsAndFonts()
    {
        QFETCH(QString, name);
        QFETCH(int, maxLength);
        QFETCH(bool, fixedPitch);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        auto* field = m_window->findChild<QLineEdit*>(name);
        QVERIFY(field);
        QCOMPARE(field->maxLength(), maxLength);
        // QFontInfo describes the font the system actually resolved, whereas field->font() below
        // returns what was asked for. A fixed-pitch request that fell back to a proportional font
        // would therefore fail here.
        QCOMPARE(QFontInfo(field->font()).fixedPitch(), fixedPitch);
        QCOMPARE(field->font().pixelSize(), pixelSize);
        QCOMPARE(field->font().bold(), bold);
        // Typing past the limit stops at it.
        const QString before = field->text();
        const bool enabled = field->isEnabled();
        // Text4 starts disabled and would take no keys, so the field is enabled for the typing and
        // its former state and text are put back afterwards.
        field->setEnabled(true);
        field->clear();
        // Sixty digits exceed the longest limit, the 40 of Text1; Text3, limited to 5, ends with
        // 77777.
        QTest::keyClicks(field, QString(60, u'7'));
        QCOMPARE(field->text().size(), maxLength);
        field->setText(before);
        field->setEnabled(enabled);
    }

    void counterDisplay()
    {
        const QLabel* label2 = m_window->controls().label2;
        QVERIFY(label2->autoFillBackground());
        QCOMPARE(label2->palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        // The mask leaves the vertical alignment out of the comparison.
        QCOMPARE(label2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(label2->frameShape(), QFrame::Box);
        for (const QLabel* caption : m_window->controls().label1)
            QVERIFY(!caption->autoFillBackground());
    }

    // While a batch disables the window, the counter dims with the rest of it.
    void counterDimsWithTheWindow()
    {
        QLabel* label2 = m_window->controls().label2;
        // The contents rectangle leaves out the label's frame, so the scan below measures the
        // digits and their background.
        const QRect digit = label2->contentsRect();
        auto brightest = [&] {
            // A new picture is taken on each call, so the result follows the window's current
            // state. Green tells the digits from the background: the cyan text has 255 and the
            // black behind it 0, so the maximum is the brightness of the text.
            const QImage image = label2->grab().toImage();
            int best = 0;
            for (int y = digit.top(); y <= digit.bottom(); ++y)
                for (int x = digit.left(); x <= digit.right(); ++x)
                    best = std::max(best, qGreen(image.pixel(x, y)));
            return best;
        };
        QVERIFY(brightest() > 240);
        m_window->setEnabled(false);
        const int dimmed = brightest();
        // Enabled again before the check, since a failing QVERIFY2 returns at once and would leave
        // the shared window disabled for the tests that follow.
        m_window->setEnabled(true);
        QVERIFY2(dimmed < 160, qPrintable(QString::number(dimmed)));
        QVERIFY(brightest() > 240);
    }

    void imageButtonsAndDot()
    {
        const auto& c = m_window->controls();
        for (const tavrel::platform::ImageButton* image : {c.image1, c.image2}) {
            QCOMPARE(image->pixmap().size(), QSize(32, 32));
            QCOMPARE(image->focusPolicy(), Qt::NoFocus);
            QCOMPARE(image->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(image->cursor().hotSpot(), QPoint(0, 0));
        }
        // The ends lie one pixel apart diagonally, and with a thickness of 3 the line shows as a
        // dot.
        QCOMPARE(c.line1->fromPixels(), QPoint(268, 134));
        QCOMPARE(c.line1->toPixels(), QPoint(269, 135));
        QCOMPARE(c.line1->thickness(), 3);
        QCOMPARE(c.line1->colour(), m_window->palette().color(QPalette::ButtonText));
    }

    void clickAnywhereOnImage()
    {
        // A stand-alone image button: the window's own ones open a modal window or exit.
        tavrel::platform::ImageButton image;
        image.setPicture(m_window->controls().image2->pixmap());
        image.resize(32, 32);
        int clicks = 0;
        connect(&image, &tavrel::platform::ImageButton::clicked, [&] { ++clicks; });
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(1, 1));
        // In a 32 by 32 button the pixels run from 0 to 31, so this is the last one in the bottom
        // right corner.
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(31, 31));
        QCOMPARE(clicks, 2);
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("customExtension");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Original selected")
            << false
            << QStringList{u"Drive1"_s, u"Dir1"_s,    u"Text1"_s,    u"Text2"_s, u"Text3"_s,
                           u"Check1"_s, u"Option1"_s, u"Command1"_s, u"List1"_s, u"Drive1"_s};
        QTest::newRow("Customizada selected")
            << true << QStringList{u"Drive1"_s,   u"Dir1"_s,   u"Text1"_s,   u"Text2"_s,
                                   u"Text3"_s,    u"Check1"_s, u"Option2"_s, u"Text4"_s,
                                   u"Command1"_s, u"List1"_s,  u"Drive1"_s};
    }
    void tabOrder()
    {
        QFETCH(bool, customExtension);
        QFETCH(QStringList, order);
        const auto& c = m_window->controls();
        (customExtension ? c.option2 : c.option1)->setChecked(true);
        c.text4->setEnabled(customExtension);
        c.drive1->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        // The first name is the starting focus, so ten names take nine Tabs. The focus widget is
        // read anew for each key, because the previous Tab moved it.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        // The options are restored before the comparison, so a failing row does not hand its state
        // to the next one.
        c.option1->setChecked(true);
        c.text4->setEnabled(false);
        QCOMPARE(walked, order);
    }

    void arrowKeysMoveWithinTheOptionGroup()
    {
        const auto& c = m_window->controls();
        c.option1->setFocus();
        // Starts from Option1 checked, as tabOrder leaves it. The arrow moves the focus and the
        // check mark together, and Up brings both back.
        QTest::keyClick(c.option1, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.option2));
        QVERIFY(c.option2->isChecked());
        QTest::keyClick(c.option2, Qt::Key_Up);
        QVERIFY(c.option1->isChecked());
    }

private:
    // Declared before the window, so it is destroyed after it and the folder outlasts the window
    // that reads it.
    TempFolder m_folder;
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestMainWindowLayout)
#include "tst_main_window_layout.moc"
