// Ending the program: every window goes away without a close event, and every running
// event loop is left. Kept in an executable of its own, since it ends the test's event
// processing too.
#include "platform/desktop/program_end.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

class CloseCounter : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

class TestProgramEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void handlerReplacesTheEnding();
    void endingHidesWindowsWithoutClosingThemAndLeavesTheLoops();
};

void TestProgramEnd::handlerReplacesTheEnding()
{
    CloseCounter window;
    window.show();
    int ends = 0;
    tavrel::platform::setEndProgramHandler([&] { ++ends; });
    tavrel::platform::endProgram();
    tavrel::platform::setEndProgramHandler({});
    QCOMPARE(ends, 1);
    QVERIFY(window.isVisible());
}

void TestProgramEnd::endingHidesWindowsWithoutClosingThemAndLeavesTheLoops()
{
    CloseCounter first, second;
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));

    // A loop inside a loop, as while a modal window is open: both are left.
    bool innerLeft = false;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        QEventLoop inner;
        QTimer::singleShot(0, &inner, [] { tavrel::platform::endProgram(); });
        inner.exec();
        innerLeft = true;
    });
    QTimer watchdog;
    bool timedOut = false;
    watchdog.callOnTimeout(&outer, [&] {
        timedOut = true;
        outer.quit();
    });
    watchdog.start(5000);
    outer.exec();

    QVERIFY(!timedOut);
    QVERIFY(innerLeft);
    QVERIFY(!first.isVisible());
    QVERIFY(!second.isVisible());
    QCOMPARE(first.closes, 0);
    QCOMPARE(second.closes, 0);
}

QTEST_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
