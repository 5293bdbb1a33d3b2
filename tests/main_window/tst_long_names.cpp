// Names longer than their list: the folder list, the drive list and the found-files list
// all cut them in the middle, show them whole in the tooltip, and never take a row for a
// horizontal scroll bar.
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/window/main_window.h"
#include "temp_folder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using tavrel::main_window::MainWindow;

namespace {

const QByteArray kLong = "um-nome-de-pasta-muito-comprido-que-nao-cabe-na-lista-de-jeito-nenhum";

// The item's box lies inside the list's viewport, so the text is elided in its box, in
// the middle, and no part of it needs scrolling to.
QString problemsOf(const QAbstractItemView* view, const QModelIndex& index, const QString& whole)
{
    QStringList problems;
    if (view->textElideMode() != Qt::ElideMiddle)
        problems << u"not elided in the middle"_s;
    if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
        view->horizontalScrollBar()->isVisible())
        problems << u"a horizontal scroll bar"_s;
    const QRect item = view->visualRect(index);
    if (item.right() > view->viewport()->rect().right())
        problems << u"the item runs past the list: %1 > %2"_s.arg(item.right())
                        .arg(view->viewport()->rect().right());
    if (index.data(Qt::ToolTipRole).toString() != whole)
        problems << u"tooltip \"%1\""_s.arg(index.data(Qt::ToolTipRole).toString());
    return problems.join(u", "_s);
}

} // namespace

class TestLongNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutInTheMiddle()
    {
        TempFolder folder;
        QVERIFY(folder.addFolder(kLong));
        QVERIFY(folder.addFile(kLong + ".txt"));
        const QByteArray volume = folder.path() + '/' + kLong;
        MainWindow window(
            tavrel::main_window::MainWindowOptions{folder.path(), {{"/", {}}, {volume, {}}}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto& c = window.controls();
        c.text1->setText(u"*.txt"_s);
        QTRY_COMPARE(c.list1->model()->rowCount(), 1);

        const auto dirItems = c.dir1->findItems(QString::fromUtf8(kLong), Qt::MatchEndsWith);
        QCOMPARE(dirItems.size(), 1);
        const QModelIndex dirIndex = c.dir1->indexFromItem(dirItems.first());
        QCOMPARE(problemsOf(c.dir1, dirIndex, QString::fromUtf8(kLong)), QString());

        const QModelIndex fileIndex = c.list1->model()->index(0, 0);
        QCOMPARE(problemsOf(c.list1, fileIndex, QString::fromUtf8(kLong + ".txt")), QString());

        const int driveRow = c.drive1->findData(volume);
        QVERIFY(driveRow >= 0);
        c.drive1->showPopup();
        QAbstractItemView* popup = c.drive1->view();
        QTRY_VERIFY(popup->isVisible());
        const QModelIndex driveIndex = popup->model()->index(driveRow, 0);
        QCOMPARE(problemsOf(popup, driveIndex, QString::fromUtf8(volume)), QString());
        c.drive1->hidePopup();
        // Chosen, the volume's whole name is the drop-down list's tooltip.
        c.drive1->setCurrentIndex(driveRow);
        QCOMPARE(c.drive1->toolTip(), QString::fromUtf8(volume));
    }
};

QTEST_MAIN(TestLongNames)
#include "tst_long_names.moc"
