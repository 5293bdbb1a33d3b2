// The chain Drive1 -> Dir1 -> File1 -> found-files list, and Text1 -> File1's pattern,
// on real temporary folders.
#include "found_files.h"
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "temp_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::FileName;
using tavrel::platform::Volume;

// Drives a whole main window through its controls and checks the found-files list, the counter and
// the folder list against what really lies on disk. One temporary folder is filled once and shared
// by the tests, while each test gets a newly built window and an empty message log. A test that
// needs another start state builds its own window, and one that adds to the shared folder takes
// its additions away again, because other tests compare exact names and counts. Changes by other
// programs are imitated with direct system calls, then awaited while the event loop runs.
class TestFolderBrowsing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        // With the link to b.txt added below, these eight names make the nine files that the
        // counts in later tests rely on. They cover upper case, a missing dot, a leading dot, .txt
        // in mid-name and bytes that are not valid UTF-8.
        for (const char* name : {"b.txt", "A.TXT", "c.wav", "d.rtf", "leiame", ".oculto.txt",
                                 "nota.txt.bak", "\xff\xfe.txt"})
            QVERIFY(m_folder.addFile(name));
        // A folder whose name matches *.txt: it must appear in Dir1 and stay out of the file
        // lists, whatever the pattern.
        QVERIFY(m_folder.addFolder("pasta.txt"));
        QVERIFY(m_folder.addFolder("sub"));
        QVERIFY(m_folder.addFile("sub/dentro.txt"));
        // A link is sorted by what it points to: link.txt is listed among the files, while
        // linkpasta.txt appears among the subfolders in Dir1.
        QVERIFY(m_folder.addSymlink("link.txt", "b.txt"));
        QVERIFY(m_folder.addSymlink("linkpasta.txt", "pasta.txt"));
        // Installed once for the whole run and holding this object, so messages from any window a
        // test builds land in the same log. Tests use that log to prove that nothing was reported.
        tavrel::platform::setMessageHandler(
            [this](const tavrel::platform::MessageRecord& m) { m_messages << m.text; });
    }

    void init()
    {
        m_messages.clear();
        // The second volume does not exist on disk. It is offered all the same, so that a test can
        // choose it and watch the fallback.
        m_window = std::make_unique<MainWindow>(
            MainWindowOptions{m_folder.path(), {Volume{"/", {}}, Volume{kMissingVolume, {}}}});
    }
    void cleanup() { m_window.reset(); }

    // File1 already knows its folder, which holds nine files, yet the list and the counter stay at
    // nothing: knowing the folder and listing it are separate steps.
    void startsEmptyUntilTheFirstChange()
    {
        const auto& c = m_window->controls();
        QCOMPARE(c.file1->folder(), m_folder.path());
        QCOMPARE(c.list1->count(), 0);
        QCOMPARE(c.label2->text(), u"0"_s);
        QCOMPARE(c.drive1->currentDrive(), QByteArray("/"));
    }

    // Without a start folder given, the window starts in the process's current folder,
    // named by its exact bytes.
    void startsInTheCurrentFolder_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain name") << QByteArray("pasta");
        QTest::newRow("name that is not UTF-8") << QByteArray("caf\xe9");
    }
    void startsInTheCurrentFolder()
    {
        QFETCH(QByteArray, name);
        TempFolder parent;
        QVERIFY(parent.addFolder(name));
        QVERIFY(parent.addFile(name + "/dentro.txt"));
        // The current folder belongs to the whole process, so it is saved here and put back right
        // after the window is built, before any check on the window could end the test early.
        char saved[4096];
        QVERIFY(::getcwd(saved, sizeof saved));
        QCOMPARE(::chdir(parent.pathOf(name).constData()), 0);
        MainWindow window(MainWindowOptions{{}, {Volume{"/", {}}}});
        QCOMPARE(::chdir(saved), 0);
        const auto& c = window.controls();
        QCOMPARE(c.dir1->folder(), parent.pathOf(name));
        QCOMPARE(c.file1->folder(), parent.pathOf(name));
        // The process has left the folder by now. Finding its single file shows that the window
        // took the full path when it was built and does not depend on the current folder any more.
        c.file1->relist();
        QCOMPARE(c.list1->count(), 1);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // The text shown for the undecodable name: its two bad bytes become replacement
        // characters, which sort after the letters, so this entry closes each list it belongs to.
        const QString odd = QString::fromUtf8("\xff\xfe.txt");
        // The pattern must cover the whole name, so nota.txt.bak is absent, and case is ignored,
        // so A.TXT is present.
        QTest::newRow("blanks trimmed")
            << u"  *.txt  "_s
            << QStringList{u".oculto.txt"_s, u"A.TXT"_s, u"b.txt"_s, u"link.txt"_s, odd};
        QTest::newRow("two kinds")
            << u"*.txt;*.wav"_s << QStringList{u".oculto.txt"_s, u"A.TXT"_s,    u"b.txt"_s,
                                               u"c.wav"_s,       u"link.txt"_s, odd};
        QTest::newRow("case") << u"*.RTF"_s << QStringList{u"d.rtf"_s};
        QTest::newRow("no dot under *.*")
            << u"*.*"_s << QStringList{u".oculto.txt"_s, u"A.TXT"_s,        u"b.txt"_s,
                                       u"c.wav"_s,       u"d.rtf"_s,        u"leiame"_s,
                                       u"link.txt"_s,    u"nota.txt.bak"_s, odd};
        QTest::newRow("question mark") << u"?.wav"_s << QStringList{u"c.wav"_s};
        QTest::newRow("nothing matches") << u"*.doc"_s << QStringList{};
        // Blanks trim down to an empty pattern, which is accepted and matches nothing; it does not
        // stand for all files.
        QTest::newRow("empty pattern") << u"   "_s << QStringList{};
    }
    void patterns()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        const auto& c = m_window->controls();
        // QLineEdit signals a change only when the text differs. Passing through "-", which
        // matches no file here, makes the typed text count as a change whatever the field held at
        // the start.
        c.text1->setText(u"-"_s);
        c.text1->setText(typed);
        QCOMPARE(listed(c.list1), expected);
        QCOMPARE(c.label2->text(), QString::number(expected.size()));
    }

    void everyKeystrokeReapplies()
    {
        const auto& c = m_window->controls();
        c.text1->clear();
        QCOMPARE(c.label2->text(), u"0"_s);
        QStringList counts;
        for (QChar ch : u"*.w"_s) {
            QTest::keyClick(c.text1, ch.toLatin1());
            counts << c.label2->text();
        }
        // "*" lists every file, "*." none (no file ends with a dot), "*.w" none yet.
        QCOMPARE(counts, (QStringList{u"9"_s, u"0"_s, u"0"_s}));
        QTest::keyClicks(c.text1, u"av"_s);
        QCOMPARE(listed(c.list1), QStringList{u"c.wav"_s});
    }

    void refusedPatternKeepsThePrevious()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.wav"_s);
        // Created after the valid pattern has been applied, so a count of zero speaks for the
        // refused text alone.
        QSignalSpy rebuilt(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt);
        const QColor normal = c.text1->palette().color(QPalette::Text);
        c.text1->setText(u"sub/*.txt"_s);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(c.file1->pattern(), u"*.wav"_s);
        QCOMPARE(listed(c.list1), QStringList{u"c.wav"_s});
        // The field shows that its text is refused, and why, until it is valid again.
        QVERIFY(c.text1->palette().color(QPalette::Text) != normal);
        // The tooltip has to name both the character that caused the refusal and the pattern still
        // in force.
        QVERIFY2(c.text1->toolTip().contains(u"\"/\""_s) && c.text1->toolTip().contains(u"*.wav"_s),
                 qPrintable(c.text1->toolTip()));
        c.text1->setText(u"*.txt"_s);
        QCOMPARE(c.text1->palette().color(QPalette::Text), normal);
        QVERIFY(c.text1->toolTip().isEmpty());
    }

    // Given on the command line, the folder is listed at start, as a change would.
    void listsAtStartWhenAFolderIsGiven()
    {
        MainWindowOptions options{m_folder.path(), {Volume{"/", {}}}};
        options.listAtStart = true;
        MainWindow window(std::move(options));
        const auto& c = window.controls();
        QCOMPARE(c.list1->count(), 9);
        QCOMPARE(c.label2->text(), u"9"_s);
    }

    // A subfolder made or removed by another program while its folder is open shows in
    // Dir1, also in a folder whose name is not UTF-8 (it is watched by its bytes).
    void folderListFollowsOtherPrograms_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::newRow("the start folder") << QByteArray();
        QTest::newRow("a name that is not UTF-8") << QByteArray("\xff\xfe pasta");
    }
    void folderListFollowsOtherPrograms()
    {
        QFETCH(QByteArray, open);
        FolderList* dir1 = m_window->controls().dir1;
        // An empty value stands for the window's start folder, which is already open; the other
        // row has to make its folder and open it first.
        const QByteArray folder = open.isEmpty() ? m_folder.path() : m_folder.pathOf(open);
        if (!open.isEmpty()) {
            QVERIFY(m_folder.addFolder(open));
            QVERIFY(dir1->setFolder(folder));
        }
        // Reads the rows afresh on each call, since the waiting checks below repeat it until the
        // watcher has refilled Dir1.
        const auto paths = [dir1] {
            QByteArrayList all;
            for (int row = 0; row < dir1->count(); ++row)
                all << FolderList::pathOf(dir1->item(row));
            return all;
        };
        const QByteArray made = folder + "/nova";
        // Made behind the window's back with a system call, so Dir1 can learn of it only by
        // watching the folder.
        QCOMPARE(::mkdir(made.constData(), 0755), 0);
        QTRY_VERIFY(paths().contains(made));
        QCOMPARE(::rmdir(made.constData()), 0);
        QTRY_VERIFY(!paths().contains(made));
        if (!open.isEmpty()) {
            // Moves away before removing the folder, so that the removal does not become the loss
            // of the open folder, and leaves the shared folder as it was for the tests that
            // follow.
            QVERIFY(dir1->setFolder(m_folder.path()));
            QCOMPARE(::rmdir(folder.constData()), 0);
        }
    }

    // The open folder removed by another program: the list empties and says why, Dir1
    // shows the folder above without opening it, and nothing else is armed for Inicia.
    void removedFolderLeavesTheListEmpty()
    {
        QVERIFY(m_folder.addFolder("vai") && m_folder.addFile("vai/x.txt"));
        const QByteArray gone = m_folder.pathOf("vai");
        MainWindow window(MainWindowOptions{gone, {Volume{"/", {}}}});
        const auto& c = window.controls();
        c.text1->setText(u"*"_s);
        QCOMPARE(c.label2->text(), u"1"_s);
        // rmdir refuses a folder that still has entries, so the file goes first.
        QCOMPARE(::unlink(m_folder.pathOf("vai/x.txt").constData()), 0);
        QCOMPARE(::rmdir(gone.constData()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(c.dir1->isGone(), 1000);
        QCOMPARE(c.list1->count(), 0);
        QCOMPARE(c.label2->text(), u"0"_s);
        QVERIFY(c.list1->emptyNote().contains(QString::fromUtf8(gone)));
        QCOMPARE(c.dir1->shownFolder(), m_folder.path());
        QCOMPARE(FolderList::pathOf(c.dir1->currentItem()), m_folder.path());
        // Typing a pattern lists nothing from another folder.
        c.text1->setText(u"*.txt"_s);
        // The folder shown in Dir1 does hold .txt files, so anything above zero would mean the
        // pattern had been applied to a folder the user never opened.
        QCOMPARE(c.list1->count(), 0);
        c.command1->click();
        QVERIFY(m_messages.isEmpty());
        // Picking the folder shown opens it, as any pick does.
        QVERIFY(c.dir1->setFolder(m_folder.path()));
        QVERIFY(!c.dir1->isGone());
        QVERIFY(c.list1->emptyNote().isEmpty());
        QVERIFY(c.list1->count() > 0);
    }

    void nonUtf8NameKeepsItsBytes()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"?*.txt"_s);
        int found = -1;
        // Searched by bytes and not by text, because different undecodable names can look the same
        // once decoded.
        for (int i = 0; i < c.list1->count(); ++i) {
            if (c.file1->at(i).bytes == QByteArray("\xff\xfe.txt"))
                found = i;
        }
        QVERIFY(found >= 0);
        QVERIFY(c.file1->at(found).text.contains(QChar::ReplacementCharacter));
    }

    void openingAFolderReplacesTheList_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void openingAFolderReplacesTheList()
    {
        QFETCH(bool, doubleClick);
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        QVERIFY(c.list1->count() > 1);
        QSignalSpy rebuilt(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt);
        // Select "sub" and press Enter, or double-click it, as a user would. Opening
        // refills Dir1 while the double-clicked line is still being handled.
        c.dir1->setFocus();
        // Making a row current must not open it: the spy is already counting, and the single
        // rebuild expected below has to come from Enter or the double-click.
        for (int row = 0; row < c.dir1->count(); ++row) {
            if (FolderList::pathOf(c.dir1->item(row)) == m_folder.pathOf("sub"))
                c.dir1->setCurrentRow(row);
        }
        if (doubleClick) {
            // The mouse needs real positions, so the window must be on screen and the line
            // scrolled into view before its rectangle is taken; the key press needs neither.
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            c.dir1->scrollToItem(c.dir1->currentItem());
            const QPoint at = c.dir1->visualItemRect(c.dir1->currentItem()).center();
            // A double-click is a click followed by the double-click proper.
            QTest::mouseClick(c.dir1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(c.dir1->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(c.dir1, Qt::Key_Return);
        }
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(c.file1->folder(), m_folder.pathOf("sub"));
        QCOMPARE(listed(c.list1), QStringList{u"dentro.txt"_s});
        QCOMPARE(c.label2->text(), u"1"_s);
    }

    void folderListShowsAncestorsThenSubfolders()
    {
        const FolderList* dir1 = m_window->controls().dir1;
        QStringList paths;
        for (int row = 0; row < dir1->count(); ++row)
            paths << QString::fromUtf8(FolderList::pathOf(dir1->item(row)));
        QCOMPARE(paths.first(), u"/"_s);
        const QString folder = QString::fromUtf8(m_folder.path());
        const qsizetype open = paths.indexOf(folder);
        // Rules out both a missing folder (-1) and the root's own row (0), so at least the root
        // stands above the open folder.
        QVERIFY(open > 0);
        QCOMPARE(paths.mid(open + 1), (QStringList{folder + u"/linkpasta.txt"_s,
                                                   folder + u"/pasta.txt"_s, folder + u"/sub"_s}));
        QCOMPARE(FolderList::pathOf(dir1->currentItem()), m_folder.path());
    }

    void driveChainRunsNestedOnce()
    {
        // A volume root inside the temporary folder, so that the test owns both drives.
        const auto& c = m_window->controls();
        // Done before the spy exists, so a rebuild caused by replacing the volumes would not be
        // counted.
        c.drive1->setVolumes({Volume{"/", {}}, Volume{m_folder.pathOf("sub"), {}}});
        QSignalSpy rebuilt(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt);
        c.drive1->setCurrentIndex(c.drive1->findData(m_folder.pathOf("sub")));
        // The whole chain has run before the selection returned: one user action, one rebuild.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(c.dir1->folder(), m_folder.pathOf("sub"));
        QCOMPARE(listed(c.list1), QStringList{u"dentro.txt"_s});
        // Back on "/", the folder last opened there comes back.
        c.drive1->setCurrentIndex(c.drive1->findData(QByteArray("/")));
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(c.dir1->folder(), m_folder.path());
        QCOMPARE(c.label2->text(), QString::number(c.file1->count()));
    }

    void unreadableDriveFallsBackSilently()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.wav"_s);
        QSignalSpy drives(c.drive1, &DriveChooser::driveChanged);
        c.drive1->setCurrentIndex(c.drive1->findData(kMissingVolume));
        QCOMPARE(c.drive1->currentDrive(), QByteArray("/"));
        QCOMPARE(drives.count(), 2); // the choice, then the fallback's nested change
        QCOMPARE(c.dir1->folder(), m_folder.path());
        // The list is again that of the start folder under the pattern typed before, so the failed
        // choice costs the user nothing.
        QCOMPARE(listed(c.list1), QStringList{u"c.wav"_s});
        QVERIFY(m_messages.isEmpty());
    }

    // Files made out of order are listed in order.
    void listSortsWhatIsMadeOutOfOrder()
    {
        TempFolder folder;
        for (const char* name : {"b.txt", "a.txt", "B.txt", "A.txt", "10.txt", "9.txt"})
            QVERIFY(folder.addFile(name));
        MainWindow window(MainWindowOptions{folder.path(), {Volume{"/", {}}}});
        const auto& c = window.controls();
        c.text1->setText(u"*.txt"_s);
        // Digits compare as characters, so 10 comes before 9 ('1' is less than '9'). Case decides
        // only between equal letters, lower case first: a, A, b, B and not a, b, A, B.
        QCOMPARE(listed(c.list1), (QStringList{u"10.txt"_s, u"9.txt"_s, u"a.txt"_s, u"A.txt"_s,
                                               u"b.txt"_s, u"B.txt"_s}));
    }

private:
    static inline const QByteArray kMissingVolume = "/nonexistent-tavrel-volume";
    TempFolder m_folder;
    // Replaced before each test and destroyed after it, so no window outlives its test or the
    // folder it watches.
    std::unique_ptr<MainWindow> m_window;
    QStringList m_messages;
};

// The window is made of widgets, so the generated main must create a full QApplication. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestFolderBrowsing)
#include "tst_folder_browsing.moc"
