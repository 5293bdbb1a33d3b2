// Form1 under a real Wayland compositor (run by wayland_session.sh), where no program can
// read or set the position of its windows: the window shows and runs a batch, the
// position stored under X is not applied, and a close writes none, so that one stays.
#include "main_window/window/main_window_controls.h"
#include "main_window_fixture.h"
#include "platform/desktop/program_end.h"
#include "platform/files/settings_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Names = std::vector<QByteArray>;

class TestWaylandWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        tavrel::platform::setEndProgramHandler([this] { ++m_ends; });
    }

    void runsABatchAndKeepsThePositionStoredUnderX()
    {
        // The corner a run under X saved.
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Top"_s, u"1500"_s));
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Left"_s, u"3000"_s));
        const QByteArray stored = storeContent();

        TempFolder folder;
        QVERIFY(folder.addFile("praia.txt", "praia") && folder.addFile("serra.txt", "serra"));
        QVERIFY(folder.addFile("nota.doc"));
        const auto window = makeMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The pattern is set, not typed: the headless compositor has no keyboard, and Qt's
        // Wayland input method looks for one at each key.
        const auto& c = window->controls();
        c.text1->setText(u"*.txt"_s);
        QTRY_COMPARE(c.label2->text(), u"2"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QTRY_COMPARE(folder.names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QCOMPARE(folder.content("MPQ001.txt"), QByteArray("serra"));
        QTRY_VERIFY(window->isEnabled());

        window->close();
        QCOMPARE(m_ends, 1);
        QCOMPARE(storeContent(), stored);
    }

private:
    QByteArray storeContent() const
    {
        QFile file(m_config.path() + u"/Korvane.conf"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_config;
    int m_ends = 0;
};

QTEST_MAIN(TestWaylandWindow)
#include "tst_wayland_window.moc"
