// On a small screen at a scale factor of 2 (1280 x 800 device pixels, so 640 x 400
// pixels for the windows), every window of the program opens inside the screen's
// available area, its frame included.
#include "about_window/about_window.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "preview_window/preview_window.h"
#include "temp_folder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Returns an empty string when the frame fits, else a sentence with its numbers, so a QCOMPARE
// with QString() prints the measurements when it fails.
QString insideProblem(const QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // A frame that touches the area's edges still counts as inside: 640 x 400 at the area's corner
    // passes, one pixel wider does not.
    if (area.contains(frame))
        return {};
    return u"%1: frame %2,%3 %4x%5 outside %6x%7"_s.arg(window->objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

// Qt Test runs the slots in the order they are declared, so the screen is checked before a window
// is measured on it.
class TestScreenBounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScreenIsSmall()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 400));
        // Sizes in Qt's coordinates are device pixels divided by this ratio: 1280 / 2 = 640 and
        // 800 / 2 = 400.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void everyWindowOpensInside()
    {
        TempFolder folder;
        tavrel::main_window::MainWindow main(
            tavrel::main_window::MainWindowOptions{folder.path(), {{"/", {}}}});
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(insideProblem(&main), QString());

        // With main as its parent, the window is still deleted if a check below fails and returns
        // early.
        auto* about = new tavrel::about_window::AboutWindow(tavrel::platform::kAppInfo, &main);
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(insideProblem(about), QString());
        delete about;

        tavrel::engine::Preview preview;
        // A hundred rows on a screen 400 pixels high leave 4 pixels a row, so a window that grew
        // with its list could not fit.
        for (int i = 0; i < 100; ++i)
            preview.rows.push_back({"a" + QByteArray::number(i), "MPQ" + QByteArray::number(i),
                                    tavrel::engine::PreviewOutcome::Renamed});
        // Declared after main, so it is destroyed first; otherwise main would delete a child that
        // lives on the stack.
        tavrel::preview_window::PreviewWindow window(std::move(preview), &main);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(insideProblem(&window), QString());
        // Its buttons are on the screen, to be clicked.
        for (const char* name : {"PreviewStart", "PreviewClose"}) {
            const auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button);
            // The button's own origin is mapped to the screen, since its geometry is relative to
            // its parent.
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(window.screen()->availableGeometry().contains(onScreen), name);
        }
        window.close();

        // This text stays if the timer finds no box, and the last comparison then fails.
        QString boxProblem = u"no box"_s;
        // Armed before the call, because the box is measured and answered from the event loop that
        // runs while it is up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            boxProblem = insideProblem(box);
            box->button(QMessageBox::Ok)->click();
        });
        // 800 letters without a space, so there is no word boundary to wrap at.
        tavrel::platform::showMessage(&main, QString(40, u'x').repeated(20),
                                      tavrel::platform::kStyleWarning);
        QCOMPARE(boxProblem, QString());
    }
};

int main(int argc, char** argv)
{
    // The offscreen platform with one 1280 x 800 screen, window frames like a window
    // manager's, and every size doubled.
    QTemporaryFile config(QDir::tempPath() + u"/tavrel-screen-XXXXXX.json"_s);
    if (!config.open())
        return 1;
    config.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                  "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96,
                  "dpr": 1}]})");
    // The platform plugin opens the file by its name, so the buffered text must be on disk by
    // then.
    config.flush();
    // Both variables are read while QApplication is constructed and have no effect if set later.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScreenBounds test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_bounds.moc"
