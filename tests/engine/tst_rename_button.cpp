// A click on Command1 of a real Form1 runs the batch on the listed files of its folder.
#include "file_list.h"
#include "folder_browsing.h"
#include "found_files.h"
#include "found_files_list.h"
#include "main_window.h"
#include "message_box.h"
#include "mouse_pointer.h"
#include "temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::MessageRecord;
using tavrel::platform::Volume;
using Names = std::vector<QByteArray>;

namespace {

// Each test works on a fresh temporary folder and a shown window, presses the button through
// simulated input, then compares the file names on disk, the list and the window's state. Two
// callbacks feed the shared vectors: the message handler stores the message and a lock snapshot,
// and the list's rebuild signal stores a snapshot alone. Tests compare the snapshots as a whole,
// so their number and order matter as much as their values.
struct LockState {
    int pointer;
    bool enabled;
    friend bool operator==(const LockState&, const LockState&) = default;
};

} // namespace

class TestRenameButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Installed once for the whole run: it reads m_window when a message arrives, so it
        // follows the window that init makes for each test. A message needs a live window at that
        // moment.
        tavrel::platform::setMessageHandler([this](const MessageRecord& m) {
            m_messages.push_back(m);
            m_locks.push_back({tavrel::platform::applicationPointer(), m_window->isEnabled()});
        });
    }

    void init()
    {
        QVERIFY(m_folder.emplace().isValid());
        // Each file's content is its own first name, so a test can tell after a rename which file
        // it was. They are added out of order, and nota.doc is there to be filtered out.
        for (const char* name : {"b.txt", "a.txt", "nota.doc"})
            QVERIFY(m_folder->addFile(name, name));
        m_messages.clear();
        m_locks.clear();
        m_window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Record the lock while List1 is rebuilt: inside the batch, that is its last step.
        connect(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt, this, [this] {
            m_locks.push_back({tavrel::platform::applicationPointer(), m_window->isEnabled()});
        });
        m_window->controls().text1->setText(u"*.txt"_s);
        QCOMPARE(listed(m_window->controls().list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        // Setting the filter above rebuilds the list too; dropping those snapshots leaves only
        // what the click causes.
        m_locks.clear();
    }
    void cleanup()
    {
        // The window goes before the folder it shows.
        m_window.reset();
        m_folder.reset();
    }

    // The window is disabled during the batch; afterwards the keyboard focus is where
    // it was, so a keyboard user can go on from Command1.
    void focusStaysOnCommand1()
    {
        const auto& c = m_window->controls();
        m_window->activateWindow();
        c.command1->setFocus();
        // Window activation may arrive late from the platform, so the focus is polled rather than
        // read once.
        QTRY_COMPARE(QApplication::focusWidget(), c.command1);
        QTest::keyClick(c.command1, Qt::Key_Space);
        // Shows that the key press really ran a batch; without it the focus check would prove
        // nothing.
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QCOMPARE(QApplication::focusWidget(), c.command1);
    }

    void clickRenamesAndRelists()
    {
        const auto& c = m_window->controls();
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        // Numbers follow the list's order: a.txt is first and gets 000, b.txt gets 001.
        QCOMPARE(m_folder->content("MPQ000.txt"), QByteArray("a.txt"));
        QCOMPARE(listed(c.list1), (QStringList{u"MPQ000.txt"_s, u"MPQ001.txt"_s}));
        QCOMPARE(c.label2->text(), u"2"_s);
        QCOMPARE(commandTag(c.command1), u"0"_s);
        // Exactly one snapshot: a single rebuild, made while the window was still disabled, and no
        // message.
        QCOMPARE(m_locks, (std::vector<LockState>{{11, false}}));
        QCOMPARE(tavrel::platform::applicationPointer(), 0);
        QVERIFY(m_window->isEnabled());
        QVERIFY(m_messages.empty());
    }

    // A click given while the batch runs waits in the event queue; it must not start a
    // second batch once the window is enabled again.
    void clickDuringTheBatchIsDropped()
    {
        const auto& c = m_window->controls();
        bool posted = false;
        connect(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt, this, [&] {
            // A second batch would rebuild the list again and post yet another click, so only the
            // first rebuild posts.
            if (posted)
                return;
            posted = true;
            const QPointF at = QRectF(c.command1->rect()).center();
            // Posted, not sent: the events stay queued until the event loop runs, and the queue
            // owns and deletes them.
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    c.command1, new QMouseEvent(type, at, c.command1->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QVERIFY(posted);
        // Runs the event loop, so that a click still queued would be delivered before the names
        // are checked.
        QTest::qWait(50);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QVERIFY(m_window->isEnabled());
    }

    void copyModeListsTheCopies()
    {
        const auto& c = m_window->controls();
        c.check1->setChecked(true);
        c.text2->setText(u"X"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        // The originals stay and the copies match the filter too, giving four entries. The list
        // puts a.txt before X000.txt, which plain byte order would not.
        QCOMPARE(listed(c.list1),
                 (QStringList{u"a.txt"_s, u"b.txt"_s, u"X000.txt"_s, u"X001.txt"_s}));
        QCOMPARE(c.label2->text(), u"4"_s);
        QCOMPARE(m_folder->content("X001.txt"), QByteArray("b.txt"));
    }

    void refusedCapacityShowsTheStopMessage()
    {
        const auto& c = m_window->controls();
        c.text3->setText(u"8"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        // Checked before indexing: on a mismatch the macro returns, so the first element is never
        // read from an empty vector.
        QCOMPARE(m_messages.size(), size_t{1});
        QCOMPARE(m_messages[0].text,
                 QString::fromUtf8("Não há espaço numérico no código para a conversão.\nAumente o "
                                   "número de casas do contador para que eu possa renomear os "
                                   "arquivos."));
        QCOMPARE(m_messages[0].style, 16);
        QCOMPARE(m_messages[0].caption, u"Tavrel"_s);
        // Shown before anything was locked; no rebuild afterwards.
        QCOMPARE(m_locks, (std::vector<LockState>{{0, true}}));
        QCOMPARE(m_folder->names(), (Names{"a.txt", "b.txt", "nota.doc"}));
        QCOMPARE(listed(c.list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QVERIFY(m_window->isEnabled());
        QCOMPARE(tavrel::platform::applicationPointer(), 0);
    }

private:
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    std::vector<MessageRecord> m_messages;
    // One entry for each message or rebuild since the last clear, in the order they happened.
    std::vector<LockState> m_locks;
};

// Creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestRenameButton)
#include "tst_rename_button.moc"
