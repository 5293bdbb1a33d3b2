// The drive list follows the mount table: a volume mounted after the start joins it, and
// one that goes away while chosen falls back to a readable drive. Mounts are made in a
// mount namespace of the test's own, as root; skipped, with the reason, without it.
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/window/main_window.h"
#include "scratch_mounts.h"
#include "temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tavrel::main_window::MainWindow;
using tavrel::main_window::MainWindowOptions;

namespace {

QString g_namespaceProblem;

} // namespace

class TestMountWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVolumeAppearsAndVanishes()
    {
        if (!g_namespaceProblem.isEmpty())
            QSKIP(qPrintable(g_namespaceProblem));
        TempFolder folder;
        QVERIFY(folder.addFolder("stick"));
        QVERIFY(folder.addFolder("work"));
        const QByteArray stick = folder.pathOf("stick");
        MainWindow window(MainWindowOptions{folder.pathOf("work"), {}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto& c = window.controls();
        QCOMPARE(c.drive1->findData(stick), -1);
        const QByteArray before = c.drive1->currentDrive();

        ScratchMount mount("tavrel-stick", stick, "tmpfs", "size=1m");
        if (!mount.isMounted())
            QSKIP(qPrintable(QStringLiteral("no tmpfs mount: %1").arg(mount.errorString())));
        QTRY_VERIFY(c.drive1->findData(stick) >= 0);
        // The choice made before the mount stays.
        QCOMPARE(c.drive1->currentDrive(), before);
        QCOMPARE(c.dir1->folder(), folder.pathOf("work"));

        c.drive1->setCurrentIndex(c.drive1->findData(stick));
        QCOMPARE(c.dir1->folder(), stick);
        QVERIFY(folder.addFile("stick/foto.jpg") && folder.addFile("work/outro.jpg"));
        c.text1->setText(QStringLiteral("*.jpg"));
        QTRY_COMPARE(c.list1->count(), 1);

        QVERIFY(mount.unmount() || ::umount2(stick.constData(), MNT_DETACH) == 0);
        QTRY_COMPARE(c.drive1->findData(stick), -1);
        // The chosen volume went away with the open folder: the list is empty and says
        // so, no other folder's files are armed for Inicia, and the drive list shows the
        // volume of the folder above, which Dir1 shows without opening it.
        QTRY_VERIFY(c.dir1->isGone());
        QCOMPARE(c.list1->count(), 0);
        QCOMPARE(c.label2->text(), QStringLiteral("0"));
        QVERIFY(!c.list1->emptyNote().isEmpty());
        QCOMPARE(c.dir1->shownFolder(), folder.path());
        QVERIFY(!c.drive1->currentDrive().isEmpty());
        QCOMPARE(c.drive1->currentDrive(), c.drive1->driveOf(c.dir1->shownFolder()));
        // The user picks the next folder.
        QVERIFY(c.dir1->setFolder(folder.pathOf("work")));
        QCOMPARE(c.list1->count(), 1);
    }
};

int main(int argc, char** argv)
{
    // Before any thread exists: a process with threads cannot take a namespace of its own.
    g_namespaceProblem = enterPrivateMountNamespace();
    QApplication app(argc, argv);
    TestMountWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mount_watch.moc"
