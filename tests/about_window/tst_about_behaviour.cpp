// frmAbout at run time: load steps, hover underline, link opening, closing and reopening.
#include "about_window/about_label.h"
#include "about_window/about_settings.h"
#include "about_window/about_window.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/image_control.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/mouse_pointer.h"
#include "platform/desktop/screen.h"
#include "platform/desktop/shell_open.h"
#include "resources/resources.h"
#include "temp_folder.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>

using namespace tavrel;
using namespace tavrel::about_window;
using namespace Qt::StringLiterals;

namespace {

// One character for each link, in array order: "U-U" means that elements 0 and 2 are underlined
// and element 1 is not.
QString underlined(const AboutWindow& window)
{
    QString flags;
    for (const AboutLabel* link : window.controls().lblWeb)
        flags += link->font().underline() ? u'U' : u'-';
    return flags;
}

// Runs `inside` on the modal about window as soon as it is up, while `open` waits
// for it; closes whatever modal window is left open after two seconds.
void whileModal(const std::function<void()>& open, const std::function<void(AboutWindow*)>& inside)
{
    // Must be queued before open(), which blocks in the modal window's own event loop; the timer
    // fires inside that loop. If the active modal widget is not an about window, `inside` does not
    // run, so callers have to check something that it sets.
    QTimer::singleShot(0, qApp, [inside] {
        if (auto* window = qobject_cast<AboutWindow*>(QApplication::activeModalWidget()))
            inside(window);
    });
    // Lives on the stack, so it is cancelled as soon as open() returns and cannot close a window
    // of a later test.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, &fallback, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    fallback.start(2000);
    open();
}

} // namespace

// The message handler, the screen size and the opener are settings of the whole process, so init()
// sets the last two again before each test and data row. The temporary folder, by contrast, is
// shared by all tests of the object.
class AboutBehaviourTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by the handler that initTestCase() installs, and emptied by init(); a test therefore
    // sees only its own messages.
    QList<platform::MessageRecord> m_messages;

    // Writes a shell script that stands in for the desktop's opener. It saves its arguments, one a
    // line, in a file named after itself plus ".args", then runs the body, which decides how it
    // ends. Returns an empty path if the script cannot be written.
    QString stubOpener(const QString& name, const QString& body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // The "%s" of printf survives arg(), which replaces only a % followed by a number.
        file.write(u"#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n%1\n"_s.arg(body).toUtf8());
        // Closing writes out the buffered text; besides, Linux refuses to execute a file that is
        // still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private Q_SLOTS:
    // Also called by linkFailureOpensOverTheAboutWindow() to put the recorder back after it has
    // removed it.
    void initTestCase()
    {
        platform::setMessageHandler(
            [this](const platform::MessageRecord& message) { m_messages.append(message); });
    }
    void init()
    {
        m_messages.clear();
        platform::setScreenSizeOverride({});
        // A path that does not exist keeps a click on a link from starting the real browser or
        // mail program; tests that need a working opener set a stub.
        platform::setOpener(u"/nonexistent/opener"_s);
    }

    void versionLine_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("caption");
        // Revision 0 leaves out the build part. Other revisions are padded to three digits, so 5
        // gives "005" while 1234 stays whole; the minor number is not padded, so 10 gives "1.10".
        QTest::newRow("this release") << 0 << 0 << u"Tavrel 1.0"_s;
        QTest::newRow("revision 5") << 0 << 5 << u"Tavrel 1.0 (Build 005)"_s;
        QTest::newRow("revision 1234") << 0 << 1234 << u"Tavrel 1.0 (Build 1234)"_s;
        QTest::newRow("minor 5") << 5 << 0 << u"Tavrel 1.5"_s;
        QTest::newRow("minor 10 unpadded") << 10 << 7 << u"Tavrel 1.10 (Build 007)"_s;
    }
    void versionLine()
    {
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, caption);
        AboutWindow* window = new AboutWindow({"Tavrel", 1, minor, revision});
        const AboutLabel* lblApp = window->controls().lblApp;
        QCOMPARE(lblApp->text(), caption);
        QCOMPARE(lblApp->size(), lblApp->sizeHint()); // follows its new caption
        // The label grows with its caption but must not move: the same corner is expected for
        // every row.
        QCOMPARE(lblApp->pos(), QPoint(62, 8));
        delete window;
    }

    void releaseVersion()
    {
        AboutWindow* window = new AboutWindow;
        QCOMPARE(window->controls().lblApp->text(), u"Tavrel 1.0"_s);
        delete window;
    }

    void loadMovesTheIconIntoThePicture()
    {
        AboutWindow* window = new AboutWindow;
        const QImage picture = window->controls().img1->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        // Compares the pixels with the resource drawn at the same size, so a wrong icon fails as
        // well as a missing one.
        QCOMPARE(picture, resources::aboutIcon().pixmap(32, 32).toImage());
        QVERIFY(!window->testAttribute(Qt::WA_SetWindowIcon)); // no icon of its own
        delete window;
    }

    void centring_data()
    {
        QTest::addColumn<QSize>("screenTwips");
        // At 15 twips to the pixel this is 1280 x 960 pixels; the next row is 200 x 133.4, smaller
        // than the window and not a whole number of pixels.
        QTest::newRow("large screen") << QSize(19200, 14400);
        QTest::newRow("screen smaller than the window") << QSize(3000, 2001);
    }
    void centring()
    {
        QFETCH(QSize, screenTwips);
        platform::setScreenSizeOverride(screenTwips);
        AboutWindow* window = new AboutWindow;
        const QSize outer = window->frameGeometry().size() * 15; // in twips
        // The halving is done in floating point and rounded only at the end. For an outer width of
        // 400 pixels, 6000 twips, the large screen gives (19200 - 6000) / 2 / 15 = 440; the small
        // one gives -100, which the check below raises to 0.
        const QPoint centred(std::lround((screenTwips.width() - outer.width()) / 2.0 / 15),
                             std::lround((screenTwips.height() - outer.height()) / 2.0 / 15));
        // Larger than the screen, its frame's corner stays on the screen.
        QCOMPARE(window->pos(), QPoint(std::max(centred.x(), 0), std::max(centred.y(), 0)));
        delete window;
    }

    // Once shown, the outer frame is centred, whether the frame was guessed right from
    // the shown owner's (no move after the first showing) or only learnt then.
    void frameCentredOnceShown_data()
    {
        QTest::addColumn<bool>("ownerShown");
        QTest::newRow("frame guessed from the owner") << true;
        QTest::newRow("frame learnt when shown") << false;
    }
    void frameCentredOnceShown()
    {
        QFETCH(bool, ownerShown);
        platform::setScreenSizeOverride(QSize(19200, 14400)); // 1280 x 960 pixels
        QWidget owner;
        // The owner must be on screen with a known frame before the about window is built, since
        // the constructor can learn the frame's size only from it.
        if (ownerShown) {
            owner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
            QVERIFY(!owner.windowHandle()->frameMargins().isNull());
        }
        QPointer<AboutWindow> window = new AboutWindow(platform::kAppInfo, &owner);
        // Taken before show(), to tell later whether showing the window moved it.
        const QPoint atLoad = window->pos();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->windowHandle()->frameMargins().isNull());
        // Retried because the window system may report the frame and carry out the move some time
        // after the window is exposed. (640, 480) is the middle of the 1280 x 960 screen, and two
        // pixels in all are allowed for rounding.
        QTRY_VERIFY((window->frameGeometry().center() - QPoint(640, 480)).manhattanLength() <= 2);
        if (ownerShown)
            QCOMPARE(window->pos(), atLoad);
        delete window;
    }

    // One mouse path over the window; after each step, the underline flags of
    // lblWeb elements 0, 1 and 2.
    void hoverAndReset()
    {
        AboutWindow* window = new AboutWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The moves are sent to the window itself, so each control's centre is converted to the
        // window's coordinates.
        auto centreOf = [window](const char* name) {
            const QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
            return widget->mapTo(window, widget->rect().center());
        };
        // The steps build on each other and cannot be reordered freely. Entering a link underlines
        // it without clearing the others, so going straight from lblWeb_0 to lblWeb_2 leaves
        // "U-U". The title, the icon and the button change nothing; the Label1 captions, the
        // background, the panels and the line clear all three.
        const struct {
            const char* over;
            QPoint at;
            const char* flags;
        } path[] = {
            {"lblWeb_0", centreOf("lblWeb_0"), "U--"},
            {"lblWeb_0 again", centreOf("lblWeb_0") + QPoint(2, 0), "U--"},
            {"lblWeb_2, straight from lblWeb_0", centreOf("lblWeb_2"), "U-U"},
            {"lblApp", centreOf("lblApp"), "U-U"},
            {"img1", centreOf("img1"), "U-U"},
            {"cmdOK", centreOf("cmdOK"), "U-U"},
            {"Label1_7", centreOf("Label1_7"), "---"},
            {"lblWeb_1", centreOf("lblWeb_1"), "-U-"},
            {"background", {320, 20}, "---"},
            {"lblWeb_1", centreOf("lblWeb_1"), "-U-"},
            {"left panel", {20, 150}, "---"},
            {"lblWeb_0", centreOf("lblWeb_0"), "U--"},
            {"right edge of the left strip", {50, 150}, "---"},
            {"lblWeb_2", centreOf("lblWeb_2"), "--U"},
            {"bottom panel", {100, 330}, "---"},
            {"lblWeb_0", centreOf("lblWeb_0"), "U--"},
            {"line across the bottom strip", {200, 306}, "---"},
            {"lblWeb_1", centreOf("lblWeb_1"), "-U-"},
            {"Label1_0", centreOf("Label1_0"), "---"},
        };
        for (const auto& step : path) {
            QTest::mouseMove(window, step.at);
            QVERIFY2(underlined(*window) == QLatin1StringView(step.flags),
                     qPrintable(u"over %1: %2"_s.arg(QString::fromLatin1(step.over),
                                                     underlined(*window))));
        }
        delete window;
    }

    void linkOpening_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("opener");  // a stub's body; empty: an opener that cannot start
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("opened: result 33") << 0 << u"exit 0"_s << QString();
        QTest::newRow("refused: result 32")
            << 2 << u"exit 32"_s << u"Unable to open document (32)"_s;
        // The stub kills itself with a signal and so leaves no exit status of its own; the message
        // then shows 0.
        QTest::newRow("refused: result 0")
            << 1 << u"kill -9 $$"_s << u"Unable to open document (0)"_s;
        QTest::newRow("refused: no such file")
            << 0 << u"exit 2"_s << u"Unable to open document (2)"_s;
        // The null opener selects the path that does not exist. This failure has a text of its
        // own, as there is no result from an opener to show.
        QTest::newRow("opener cannot start")
            << 1 << QString()
            << u"Cannot start /nonexistent/opener: execvp: No such file or directory (53)"_s;
    }
    void linkOpening()
    {
        QFETCH(int, element);
        QFETCH(QString, opener);
        QFETCH(QString, message);
        // Numbers the stubs across the data rows, so that each has its own script and argument
        // file; with a shared name, a row could read the arguments left by an earlier one.
        static int stubs = 0;
        const QString stub = opener.isNull() ? u"/nonexistent/opener"_s
                                             : stubOpener(u"opener%1"_s.arg(++stubs), opener);
        platform::setOpener(stub);
        AboutWindow* window = new AboutWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AboutLabel* link = window->controls().lblWeb[size_t(element)];
        // The link has to be underlined before the click, or the check further down that no
        // underline remains would prove nothing.
        QTest::mouseMove(link);
        QVERIFY(link->font().underline());

        QTest::mouseClick(link, Qt::LeftButton);

        if (message.isEmpty()) {
            QCOMPARE(m_messages.size(), 0);
        } else {
            // Exactly one box is expected: a failure must be neither silent nor reported twice.
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages[0].text, message);
            QCOMPARE(m_messages[0].style, 16);
            QCOMPARE(m_messages[0].caption, u"Web Access"_s);
        }
        QCOMPARE(underlined(*window), u"---"_s);
        QVERIFY(window->isVisible());
        // An opener that could not start has written no argument file, so there is nothing to read
        // in that row.
        if (!opener.isNull()) {
            // The tag, not the caption, as the opener's one argument.
            QFile arguments(stub + u".args"_s);
            QVERIFY(arguments.open(QIODevice::ReadOnly));
            // The stub ends each argument with a newline, so the tag and a single newline show
            // that there was one argument and nothing else.
            QCOMPARE(QString::fromUtf8(arguments.readAll()), link->tag() + u'\n');
            // Should the tag ever equal the caption, the check above could no longer tell which of
            // the two was passed.
            QVERIFY(link->tag() != link->text());
        }
        delete window;
    }

    // A screen reader finds the links as links named by their captions, and its press
    // opens the link's target as a click does.
    void linksAnnouncedAndPressed()
    {
        const QString stub = stubOpener(u"pressed"_s, u"exit 0"_s);
        platform::setOpener(stub);
        AboutWindow* window = new AboutWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (AboutLabel* link : window->controls().lblWeb) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
            QCOMPARE(accessible->role(), QAccessible::Link);
            QCOMPARE(accessible->text(QAccessible::Name), link->text());
            QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
        }
        AboutLabel* mail = window->controls().lblWeb[1];
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(mail);
        // Goes through the accessibility interface without any mouse event. The argument file is
        // read right after, so the press has to return only once the opener has run.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QFile arguments(stub + u".args"_s);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arguments.readAll()), mail->tag() + u'\n');
        // The link role belongs to the labels alone; the button must still announce itself as a
        // button.
        QCOMPARE(QAccessible::queryAccessibleInterface(window->controls().cmdOK)->role(),
                 QAccessible::Button);
        delete window;
    }

    void closingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        // Key 0 stands for no key: the test then calls close() on the window instead.
        QTest::newRow("close box") << 0;
    }
    void closingKeys()
    {
        QFETCH(int, key);
        QWidget owner;
        owner.show();
        // A QPointer becomes null when its object is deleted, which is how the test sees that the
        // closed window was discarded and not just hidden.
        QPointer<AboutWindow> seen;
        bool referenced = false;
        bool modal = false;
        whileModal([&] { showAboutWindowModal(&owner); },
                   [&](AboutWindow* window) {
                       seen = window;
                       referenced = currentAboutWindow() == window;
                       modal = window->isModal() && window->parentWidget() == &owner;
                       if (key)
                           QTest::keyClick(window, Qt::Key(key));
                       else
                           window->close();
                   });
        // Also proves that the callback ran; without it, `seen` would be null from the start and
        // the check for a discarded window would pass for nothing.
        QVERIFY(referenced);
        QVERIFY(modal);
        QVERIFY(!seen); // discarded
        QCOMPARE(currentAboutWindow(), nullptr);
    }

    void activationResetsThePointer()
    {
        QWidget owner;
        owner.show();
        // Set to busy first, so that finding the default pointer later can only come from opening
        // the window.
        platform::setApplicationPointer(platform::kPointerBusy);
        int pointerWhileOpen = -1;
        bool active = false;
        whileModal([&] { showAboutWindowModal(&owner); },
                   [&](AboutWindow* window) {
                       // Activation may arrive after the window is up. Waiting here lets its
                       // events through, and the pointer is read only afterwards.
                       active = QTest::qWaitFor([window] { return window->isActiveWindow(); });
                       pointerWhileOpen = platform::applicationPointer();
                       window->controls().cmdOK->click();
                   });
        QVERIFY(active);
        QCOMPARE(pointerWhileOpen, platform::kPointerDefault);
    }

    // Each opening starts again from the layout: centred, icon in img1, lblApp built
    // from its placeholder, no link underlined.
    void secondOpeningStartsFresh()
    {
        QWidget owner;
        owner.show();
        // 12000 x 9000 twips are 800 x 600 pixels.
        platform::setScreenSizeOverride({12000, 9000});
        QPointer<AboutWindow> first;
        QPoint centre;
        whileModal([&] { showAboutWindowModal(&owner); },
                   [&](AboutWindow* window) {
                       first = window;
                       centre = window->pos();
                       // The move and the hover leave marks on the first window, after its centred
                       // position has been noted. A window that was reused would carry them into
                       // the second opening.
                       window->move(0, 0);
                       QTest::mouseMove(window->controls().lblWeb[0]);
                       window->controls().cmdOK->click();
                   });
        QVERIFY(!first);

        // The initial values fail the checks below, so a second opening that never happens cannot
        // pass.
        struct {
            QString flags, caption;
            QPoint pos;
            bool picture = false;
        } second;
        whileModal([&] { showAboutWindowModal(&owner); },
                   [&](AboutWindow* window) {
                       second = {underlined(*window), window->controls().lblApp->text(),
                                 window->pos(), window->controls().img1->hasPicture()};
                       window->controls().cmdOK->click();
                   });
        QCOMPARE(second.flags, u"---"_s);
        QCOMPARE(second.caption, u"Tavrel 1.0"_s);
        QCOMPARE(second.pos, centre);
        QVERIFY(second.picture);
    }

    // A link that cannot be opened says so in a box over the about window itself, not
    // over the main window behind it.
    void linkFailureOpensOverTheAboutWindow()
    {
        // With no handler installed a real message box opens, which is needed to see whose child
        // it is. The opener that init() set makes the link fail.
        platform::setMessageHandler({});
        QWidget owner;
        owner.show();
        auto* window = new AboutWindow(platform::kAppInfo, &owner);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* boxOwner = nullptr;
        QString text;
        // Queued before the click because the box runs its own event loop inside mouseClick(); the
        // test goes on only after this callback has pressed OK.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            boxOwner = box->parentWidget();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(window->controls().lblWeb[0], Qt::LeftButton);
        // The recorder goes back before the checks, because a failing check leaves the function at
        // once and would skip it.
        initTestCase();
        QVERIFY(text.startsWith(u"Cannot start"_s));
        QCOMPARE(boxOwner, window);
        delete window;
    }

    void image2OpensTheWindowModally()
    {
        // Declared before the main window, so it is destroyed after it and the folder exists for
        // as long as the window does.
        TempFolder folder;
        main_window::MainWindow form({folder.path(), {}});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QString modalName;
        QWidget* owner = nullptr;
        // The click does not return until the about window is closed, so it plays the part of
        // `open` here.
        whileModal([&] { QTest::mouseClick(form.controls().image2, Qt::LeftButton); },
                   [&](AboutWindow* window) {
                       modalName = window->objectName();
                       owner = window->parentWidget();
                       window->controls().cmdOK->click();
                   });
        QCOMPARE(modalName, u"frmAbout"_s);
        QCOMPARE(owner, &form);
        QCOMPARE(currentAboutWindow(), nullptr);
    }
};

// Creates the QApplication and runs the slots. The moc file is included after it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AboutBehaviourTest)
#include "tst_about_behaviour.moc"
