// Form1 keeps its designed client area: resizing and maximising snap back, minimising
// stays.
#include "main_window_fixture.h"

#include <QTest>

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
    void resizeSnapsBackKeepingTheCorner_data();
    void resizeSnapsBackKeepingTheCorner();
    void enlargedStatesReturnToNormal_data();
    void enlargedStatesReturnToNormal();
    void minimisedIsLeftAlone();

private:
    const QSize kClientSize{348, 237}; // 5220 x 3555 twips

    TempFolder m_folder;
    std::unique_ptr<tavrel::main_window::MainWindow> m_window;
};

void TestWindowSizeRule::opensAtTheDesignedClientSizeWithoutMaximiseButton()
{
    QCOMPARE(m_window->size(), kClientSize);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void TestWindowSizeRule::resizeSnapsBackKeepingTheCorner_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(600, 500);
    QTest::newRow("smaller") << QSize(120, 90);
    QTest::newRow("only wider") << QSize(400, 237);
    QTest::newRow("only lower") << QSize(348, 200);
}

void TestWindowSizeRule::resizeSnapsBackKeepingTheCorner()
{
    QFETCH(QSize, size);
    m_window->move(40, 30);
    QTRY_COMPARE(m_window->pos(), QPoint(40, 30));

    m_window->resize(size);
    // The window system may answer the request later; the rule answers that too.
    QTest::qWait(50);
    QTRY_COMPARE(m_window->size(), kClientSize);
    QCOMPARE(m_window->pos(), QPoint(40, 30));
    QCOMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
}

void TestWindowSizeRule::enlargedStatesReturnToNormal_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void TestWindowSizeRule::enlargedStatesReturnToNormal()
{
    QFETCH(Qt::WindowState, state);
    m_window->resize(500, 400); // a wrong size left over from before is set right too
    m_window->setWindowState(state);
    QTest::qWait(50);
    QTRY_COMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QTRY_COMPARE(m_window->size(), kClientSize);
}

void TestWindowSizeRule::minimisedIsLeftAlone()
{
    m_window->showMinimized();
    QTest::qWait(50);
    QVERIFY(m_window->windowState() & Qt::WindowMinimized);

    m_window->showNormal();
    QTRY_COMPARE(m_window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QTRY_COMPARE(m_window->size(), kClientSize);
}

QTEST_MAIN(TestWindowSizeRule)
#include "tst_window_size_rule.moc"
