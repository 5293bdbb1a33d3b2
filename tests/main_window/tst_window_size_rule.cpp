// Form1 keeps its designed client area: it asks for a fixed size, and a resize or a
// maximise by a window manager that ignores the request snaps back with the frame's
// corner where it was; minimising stays.
#include "main_window_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

namespace {

// Counts the resize and state-change events that reach the window: the window system
// answers a request later, with events of its own, and the tests wait for those.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(QWidget* window) { window->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

class TestWindowSizeRule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = makeMainWindow(m_folder);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void opensAtTheDesignedClientSizeWithoutMaximiseButton();
    void resizeByTheWindowManagerSnapsBack_data();
    void resizeByTheWindowManagerSnapsBack();
    void enlargedStatesReturnToNormalInPlace_data();
    void enlargedStatesReturnToNormalInPlace();
    void minimisedIsLeftAlone();

private:
    const QSize kClientSize{348, 237}; // 5220 x 3555 twips

    TempFolder m_folder;
    std::unique_ptr<tavrel::main_window::MainWindow> m_window;
};

void TestWindowSizeRule::opensAtTheDesignedClientSizeWithoutMaximiseButton()
{
    QCOMPARE(m_window->size(), kClientSize);
    QCOMPARE(m_window->minimumSize(), kClientSize);
    QCOMPARE(m_window->maximumSize(), kClientSize);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void TestWindowSizeRule::resizeByTheWindowManagerSnapsBack_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(600, 500);
    QTest::newRow("smaller") << QSize(120, 90);
    QTest::newRow("only wider") << QSize(400, 237);
    QTest::newRow("only lower") << QSize(348, 200);
}

void TestWindowSizeRule::resizeByTheWindowManagerSnapsBack()
{
    QFETCH(QSize, size);
    m_window->move(40, 30);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), QPoint(40, 30));

    // As a window manager that ignores the size hints would: past the widget's own
    // limits, straight on the window.
    const WindowEvents events(m_window.get());
    m_window->windowHandle()->resize(size);
    // The window system answers the request later, and the rule answers that in turn:
    // the resize to the asked size and the one back.
    QTRY_VERIFY(events.count() >= 2);
    QTRY_COMPARE(m_window->size(), kClientSize);
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(40, 30));
    QCOMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
}

void TestWindowSizeRule::enlargedStatesReturnToNormalInPlace_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void TestWindowSizeRule::enlargedStatesReturnToNormalInPlace()
{
    QFETCH(Qt::WindowState, state);
    m_window->move(60, 50);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), QPoint(60, 50));
    const WindowEvents events(m_window.get());
    m_window->setWindowState(state);
    // The rule undoes the state at once; the window system's own answer follows.
    const int answeredAtOnce = events.count();
    QTRY_VERIFY(events.count() > answeredAtOnce);
    QTRY_COMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QTRY_COMPARE(m_window->size(), kClientSize);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), QPoint(60, 50));
}

void TestWindowSizeRule::minimisedIsLeftAlone()
{
    m_window->showMinimized();
    // Whatever the window system has queued in answer is handled before the check.
    QCoreApplication::processEvents();
    QVERIFY(m_window->windowState() & Qt::WindowMinimized);

    m_window->showNormal();
    QTRY_COMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QTRY_COMPARE(m_window->size(), kClientSize);
}

QTEST_MAIN(TestWindowSizeRule)
#include "tst_window_size_rule.moc"
