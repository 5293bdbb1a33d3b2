// Form1's outer corner is restored from the settings store at creation, pulled back
// when it lies too far down or right, and saved (in the normal state only) when the
// window closes or Image1 is clicked, which end the program.
#include "main_window_fixture.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/program_end.h"
#include "platform/desktop/screen.h"
#include "platform/desktop/twips.h"
#include "platform/files/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tavrel::platform::twipsPoint;

// Opens Form1 against a throwaway settings store and compares its frame's corner, in pixels, with
// entries kept in twips, 15 to the pixel. The store is redirected once, before the first window is
// made; after that the store, the count of program ends and the screen size are reset before each
// test and each data row. A window reads the store when it is created, so a test writes its
// entries first, and opens a second window to see what the first one left behind.
class TestWindowPosition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void restoresTheOuterCorner_data();
    void restoresTheOuterCorner();
    void closeSavesTheOuterCornerAndReopensThere_data();
    void closeSavesTheOuterCornerAndReopensThere();
    void image1SavesOnceAndEnds();
    void minimisedCloseWritesNothing();
    void unwritableStoreStillEnds();

private:
    QString storeFile() const { return m_config.path() + u"/Korvane.conf"_s; }
    // A missing file reads as empty, so where that difference matters the tests also check that
    // the file exists.
    QByteArray storeContent() const
    {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString stored(const QString& key)
    {
        return tavrel::platform::readSetting(u"Korvane"_s, u"Tavrel"_s, key);
    }
    // A failed QVERIFY here returns from this helper only; the calling test is marked as failed
    // but runs on.
    static void store(const QString& key, const QString& value)
    {
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, key, value));
    }
    // Also reopens: the new window is made, and has read the store, before the assignment destroys
    // the old one.
    void openWindow()
    {
        m_window = makeMainWindow(m_folder);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QTemporaryDir m_config;
    TempFolder m_folder;
    std::unique_ptr<tavrel::main_window::MainWindow> m_window;
    int m_ends = 0;
};

void TestWindowPosition::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // The handler only counts, so the tests can go on after the program would have ended.
    tavrel::platform::setEndProgramHandler([this] { ++m_ends; });
}

void TestWindowPosition::init()
{
    QFile::remove(storeFile());
    // Removes the folder that unwritableStoreStillEnds puts in the file's place, which
    // QFile::remove leaves there.
    QDir(storeFile()).removeRecursively();
    m_ends = 0;
    // 1024 x 768 pixels.
    tavrel::platform::setScreenSizeOverride({15360, 11520});
}

// Runs after a failed test too, so no window is carried over into the next one.
void TestWindowPosition::cleanup()
{
    m_window.reset();
}

// A corner is pulled back only past a limit, and each axis on its own: a top above the screen
// height - 100 becomes 1830, a left above the width - 180 becomes 2550. The entries are listed top
// first, but the expected point is left first.
void TestWindowPosition::restoresTheOuterCorner_data()
{
    QTest::addColumn<QString>("top"); // null: no entry
    QTest::addColumn<QString>("left");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("corner"); // expected left, top in twips

    // A null string makes the test skip the write, which is not the same as storing a useless
    // value.
    const QString none;
    const QSize screen(15360, 11520);
    QTest::newRow("first run: the designed corner") << none << none << screen << QPoint(2730, 1485);
    QTest::newRow("stored corner") << u"3000"_s << u"4500"_s << screen << QPoint(4500, 3000);
    QTest::newRow("top far below the screen")
        << u"20000"_s << u"4500"_s << screen << QPoint(4500, 1830);
    // 11520 - 100 = 11420 is the last top that is kept; 11421 in the next row goes to 1830.
    QTest::newRow("top exactly screen height - 100 stays")
        << u"11420"_s << u"4500"_s << screen << QPoint(4500, 11420);
    QTest::newRow("top one twip lower") << u"11421"_s << u"4500"_s << screen << QPoint(4500, 1830);
    // 15360 - 180 = 15180 is the last left that is kept.
    QTest::newRow("left exactly screen width - 180 stays")
        << u"3000"_s << u"15180"_s << screen << QPoint(15180, 3000);
    QTest::newRow("left one twip further")
        << u"3000"_s << u"15181"_s << screen << QPoint(2550, 3000);
    QTest::newRow("both too far") << u"30000"_s << u"30000"_s << screen << QPoint(2550, 1830);
    QTest::newRow("negative left stays") << u"3000"_s << u"-600"_s << screen << QPoint(-600, 3000);
    QTest::newRow("negative top stays") << u"-120"_s << u"4500"_s << screen << QPoint(4500, -120);
    // The most negative values a 32-bit number holds stay too, without overflow.
    QTest::newRow("most negative top and left")
        << u"-2147483648"_s << u"-2147483641"_s << screen << QPoint(-2147483641, -2147483648);
    // An unusable entry falls back to the designed value for its own axis; the other entry still
    // applies.
    QTest::newRow("non-numeric Top, valid Left")
        << u"abc"_s << u"4500"_s << screen << QPoint(4500, 1485);
    QTest::newRow("valid Top, empty Left") << u"3000"_s << u""_s << screen << QPoint(2730, 3000);
    // The limits here are 1500 - 100 = 1400 and 2700 - 180 = 2520. The designed 1485 and 2730
    // exceed them, so the rule covers the designed corner as well as stored ones.
    QTest::newRow("designed corner pulled back on a small screen")
        << none << none << QSize(2700, 1500) << QPoint(2550, 1830);
}

void TestWindowPosition::restoresTheOuterCorner()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QSize, screen);
    QFETCH(QPoint, corner);

    if (!top.isNull())
        store(u"Top"_s, top);
    if (!left.isNull())
        store(u"Left"_s, left);
    // Must come before the window is made, as the limits are applied at creation.
    tavrel::platform::setScreenSizeOverride(screen);
    const QByteArray before = storeContent();

    openWindow();
    QCOMPARE(m_window->frameGeometry().topLeft(), twipsPoint(corner.x(), corner.y()));
    // Loading reads the store and writes nothing.
    QCOMPARE(storeContent(), before);
    // A first run must not leave even an empty file, which comparing the contents would not show.
    QCOMPARE(QFile::exists(storeFile()), !top.isNull() || !left.isNull());
}

void TestWindowPosition::closeSavesTheOuterCornerAndReopensThere_data()
{
    QTest::addColumn<QPoint>("corner"); // outer corner in pixels
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    // 50 x 15 = 750 and 100 x 15 = 1500; in the next row -8 and -40 give -120 and -600.
    QTest::newRow("on the screen") << QPoint(100, 50) << u"750"_s << u"1500"_s;
    QTest::newRow("past the left and top edges") << QPoint(-40, -8) << u"-120"_s << u"-600"_s;
}

void TestWindowPosition::closeSavesTheOuterCornerAndReopensThere()
{
    QFETCH(QPoint, corner);
    QFETCH(QString, top);
    QFETCH(QString, left);

    openWindow();
    m_window->move(corner);
    // The window system may answer a move later, so the position is polled rather than read once.
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), corner);
    // The client area lies inside a frame, so saving its corner would be caught.
    QVERIFY(m_window->geometry().topLeft() != corner);

    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_ends, 1);
    const QByteArray content = storeContent();
    QVERIFY2(content.startsWith("[Tavrel]\n"), content.constData());
    // The line breaks on both sides make the whole line match: Top=750 is not found in Top=7500.
    QVERIFY2(content.contains("\nTop=" + top.toLatin1() + '\n'), content.constData());
    QVERIFY2(content.contains("\nLeft=" + left.toLatin1() + '\n'), content.constData());

    openWindow();
    QCOMPARE(m_window->frameGeometry().topLeft(), corner);
}

void TestWindowPosition::image1SavesOnceAndEnds()
{
    openWindow();
    m_window->move(200, 120);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), QPoint(200, 120));
    auto* image1 = m_window->findChild<tavrel::platform::ImageButton*>(u"Image1"_s);
    QVERIFY(image1);

    // Integer division gives x = 31, a point near the top of the image; the later click uses the
    // widget's centre.
    QTest::mouseClick(image1, Qt::LeftButton, {}, QPoint(470 / 15, 5));
    QCOMPARE(m_ends, 1);
    // 120 x 15 = 1800 and 200 x 15 = 3000.
    QCOMPARE(stored(u"Top"_s), u"1800"_s);
    QCOMPARE(stored(u"Left"_s), u"3000"_s);

    // Were the program still running, a close that followed would save nothing again.
    QVERIFY(QFile::remove(storeFile()));
    m_window->close();
    QTest::mouseClick(image1, Qt::LeftButton);
    QVERIFY(!QFile::exists(storeFile()));
    QCOMPARE(m_ends, 1);
}

void TestWindowPosition::minimisedCloseWritesNothing()
{
    store(u"Top"_s, u"1830"_s);
    store(u"Left"_s, u"2550"_s);
    openWindow();
    // A corner unlike the stored one: if it were saved, both entries would become 300 x 15 = 4500.
    m_window->move(300, 300);
    m_window->showMinimized();
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMinimized);
    const QByteArray before = storeContent();

    m_window->close();
    QCOMPARE(m_ends, 1);
    QCOMPARE(storeContent(), before);

    openWindow();
    // The earlier entries still rule: 2550 / 15 = 170 and 1830 / 15 = 122.
    QCOMPARE(m_window->frameGeometry().topLeft(), twipsPoint(2550, 1830));
}

void TestWindowPosition::unwritableStoreStillEnds()
{
    // A folder where the file should be cannot be written, not even by root.
    QVERIFY(QDir().mkpath(storeFile()));
    openWindow();
    // A store that cannot be read counts as a first run, so the designed corner is used.
    QCOMPARE(m_window->frameGeometry().topLeft(), twipsPoint(2730, 1485));

    // The close is accepted and ends the program once, although the position could not be saved.
    QVERIFY(m_window->close());
    QCOMPARE(m_ends, 1);
    QVERIFY(QFileInfo(storeFile()).isDir());
}

QTEST_MAIN(TestWindowPosition)
#include "tst_window_position.moc"
