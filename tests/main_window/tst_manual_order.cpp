// The order the user sets by hand in the real preview window: files moved with
// Ctrl+Up, Ctrl+Down, Ctrl+Home and Ctrl+End, the new names following at once, List1
// following, "Ordem manual" checked in the order submenu until another order is chosen,
// the preview's Inicia numbering in that order; a group of companions moving as one;
// the order dropped, with a line that says so, when the folder's files change, and a
// batch that does not run in another order than the preview showed. (Drags need a real
// drag and drop, which the offscreen platform has not: e2e_manual_order drags under X.)
#include "found_files.h"
#include "list_menu.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "platform/files/settings_store.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"
#include "preview_window/unit_moves.h"
#include "preview_window_wait.h"
#include "temp_folder.h"
#include "texts/manual_order_texts.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::MessageRecord;
using tavrel::platform::Volume;
using tavrel::preview_window::PreviewWindow;
using tavrel::preview_window::UnitMove;
using Names = std::vector<QByteArray>;

Q_DECLARE_METATYPE(UnitMove)

namespace {

// The preview's rows: each current name with its new name.
QStringList rowsOf(const PreviewWindow* preview)
{
    const QAbstractItemModel* model = preview->table()->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + u'>' +
                    model->index(row, 1).data().toString();
    return rows;
}

QList<int> selectedRowsOf(const PreviewWindow* preview)
{
    QList<int> rows;
    for (const QModelIndex& index : preview->table()->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void selectRows(PreviewWindow* preview, int first, int last)
{
    const QAbstractItemModel* model = preview->table()->model();
    preview->table()->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void press(PreviewWindow* preview, Qt::Key key)
{
    QTest::keyClick(preview->table(), key, Qt::ControlModifier);
}

} // namespace

class TestManualOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(m_state.emplace().isValid());
        qputenv("XDG_STATE_HOME", m_state->path());
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Ordem"_s, {}));
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Companheiros"_s, {}));
        QVERIFY(m_folder.emplace().isValid());
        for (const QByteArray name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            QVERIFY(m_folder->addFile(name, "content of " + name));
        m_messages.clear();
        tavrel::platform::setMessageHandler(
            [this](const MessageRecord& message) { m_messages << message.text; });
        m_window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        m_window->controls().text1->setText(u"*.jpg"_s);
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
        m_state.reset();
        tavrel::platform::setMessageHandler({});
    }

    // Up and down move each chosen unit past its unchosen neighbour, so that a block
    // moves as one and stops at its end; the ends and a drop keep the chosen in order.
    void movesInUnits_data()
    {
        QTest::addColumn<std::vector<int>>("chosen");
        QTest::addColumn<int>("move"); // a UnitMove, or -1 - the unit to drop before
        QTest::addColumn<std::vector<int>>("order");
        using V = std::vector<int>;
        const auto as = [](UnitMove move) { return int(move); };
        QTest::newRow("one up") << V{2} << as(UnitMove::Up) << V{0, 2, 1, 3, 4};
        QTest::newRow("a block at the top stays")
            << V{0, 1} << as(UnitMove::Up) << V{0, 1, 2, 3, 4};
        QTest::newRow("apart, up: the first stops at the top")
            << V{0, 2, 4} << as(UnitMove::Up) << V{0, 2, 1, 4, 3};
        QTest::newRow("a block down") << V{1, 2} << as(UnitMove::Down) << V{0, 3, 1, 2, 4};
        QTest::newRow("the last down stays") << V{4} << as(UnitMove::Down) << V{0, 1, 2, 3, 4};
        QTest::newRow("to the top, in their order")
            << V{3, 1} << as(UnitMove::ToTop) << V{1, 3, 0, 2, 4};
        QTest::newRow("to the bottom") << V{0, 2} << as(UnitMove::ToBottom) << V{1, 3, 4, 0, 2};
        QTest::newRow("dropped before an earlier unit") << V{3, 4} << -1 - 1 << V{0, 3, 4, 1, 2};
        QTest::newRow("dropped at the end") << V{1} << -1 - 5 << V{0, 2, 3, 4, 1};
        QTest::newRow("dropped inside the chosen block") << V{1, 2} << -1 - 2 << V{0, 1, 2, 3, 4};
    }
    void movesInUnits()
    {
        QFETCH(std::vector<int>, chosen);
        QFETCH(int, move);
        QFETCH(std::vector<int>, order);
        using namespace tavrel::preview_window;
        const std::vector<int> moved = move >= 0 ? movedUnits(5, chosen, UnitMove(move))
                                                 : unitsDroppedBefore(5, chosen, -1 - move);
        QCOMPARE(moved, order);
    }

    // Ctrl+Up, Ctrl+Home, Ctrl+End and Ctrl+Down move the selected files; the new names
    // follow at once, the moved files stay selected, and List1 shows the order. The
    // preview's Inicia numbers them in it.
    void keysMoveTheFilesAndIniciaNumbersThem()
    {
        const auto& c = m_window->controls();
        QStringList afterUp, afterHome, afterEnd, afterStuck, afterBlockUp, listAfterUp;
        QList<int> selectedAfterUp, selectedAfterBlockUp;
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            const auto close = qScopeGuard([preview] {
                if (preview->isVisible())
                    preview->reject();
            });
            QAbstractItemModelTester tester(preview->table()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            selectRows(preview, 2, 2); // c.jpg
            press(preview, Qt::Key_Up);
            afterUp = rowsOf(preview);
            selectedAfterUp = selectedRowsOf(preview);
            listAfterUp = listed(c.list1);
            selectRows(preview, 3, 3); // d.jpg
            press(preview, Qt::Key_Home);
            afterHome = rowsOf(preview);
            selectRows(preview, 0, 1); // d.jpg and a.jpg
            press(preview, Qt::Key_End);
            afterEnd = rowsOf(preview);
            press(preview, Qt::Key_Down);
            afterStuck = rowsOf(preview);
            press(preview, Qt::Key_Up);
            afterBlockUp = rowsOf(preview);
            selectedAfterBlockUp = selectedRowsOf(preview);
            preview->findChild<QPushButton*>(u"PreviewStart"_s)->click();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(afterUp, (QStringList{u"a.jpg>MPQ000.jpg"_s, u"c.jpg>MPQ001.jpg"_s,
                                       u"b.jpg>MPQ002.jpg"_s, u"d.jpg>MPQ003.jpg"_s}));
        QCOMPARE(selectedAfterUp, (QList<int>{1}));
        QCOMPARE(listAfterUp, (QStringList{u"a.jpg"_s, u"c.jpg"_s, u"b.jpg"_s, u"d.jpg"_s}));
        QCOMPARE(afterHome, (QStringList{u"d.jpg>MPQ000.jpg"_s, u"a.jpg>MPQ001.jpg"_s,
                                         u"c.jpg>MPQ002.jpg"_s, u"b.jpg>MPQ003.jpg"_s}));
        QCOMPARE(afterEnd, (QStringList{u"c.jpg>MPQ000.jpg"_s, u"b.jpg>MPQ001.jpg"_s,
                                        u"d.jpg>MPQ002.jpg"_s, u"a.jpg>MPQ003.jpg"_s}));
        QCOMPARE(afterStuck, afterEnd);
        QCOMPARE(afterBlockUp, (QStringList{u"c.jpg>MPQ000.jpg"_s, u"d.jpg>MPQ001.jpg"_s,
                                            u"a.jpg>MPQ002.jpg"_s, u"b.jpg>MPQ003.jpg"_s}));
        QCOMPARE(selectedAfterBlockUp, (QList<int>{1, 2}));
        QTRY_COMPARE(m_folder->names(),
                     (Names{"MPQ000.jpg", "MPQ001.jpg", "MPQ002.jpg", "MPQ003.jpg"}));
        for (const auto& [name, old] : {std::pair{"MPQ000.jpg", "c.jpg"},
                                        {"MPQ001.jpg", "d.jpg"},
                                        {"MPQ002.jpg", "a.jpg"},
                                        {"MPQ003.jpg", "b.jpg"}})
            QCOMPARE(m_folder->content(name), "content of " + QByteArray(old));
    }

    // The moved order stays the list's after the preview closes: "Ordem manual" is
    // checked in the order submenu, in place of the order it came from, and a reading
    // of the folder that finds the same files keeps it. Choosing an order ends it, and
    // the entry goes back to saying how the order is set.
    void manualOrderHoldsUntilAnotherOrderIsChosen()
    {
        const auto& c = m_window->controls();
        m_window->findChild<BatchActions*>()->chooseOrder({tavrel::engine::FileOrder::Natural});
        moveInPreview(0, Qt::Key_End); // a.jpg to the end
        QCOMPARE(listed(c.list1), (QStringList{u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"a.jpg"_s}));
        QCOMPARE(checkedOrders(), (QStringList{u"Ordem manual"_s}));
        const EntryState manual = listMenuEntry(*m_window, u"ManualOrder"_s);
        QVERIFY(manual.checked && manual.enabled);

        QVERIFY(m_folder->addFolder("album"));
        QTRY_VERIFY_WITH_TIMEOUT(dirLists(u"album"_s), 1000);
        QCOMPARE(listed(c.list1), (QStringList{u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"a.jpg"_s}));
        QVERIFY(c.file1->hasManualOrder());

        // The order it came from, chosen again, ends it too.
        const EntryState natural = triggerOrder(QString::fromUtf8("Alfabética, 2 antes de 10"));
        QVERIFY(natural.shown);
        QCOMPARE(listed(c.list1), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s}));
        QCOMPARE(checkedOrders(), (QStringList{QString::fromUtf8("Alfabética, 2 antes de 10")}));
        const EntryState hint = listMenuEntry(*m_window, u"ManualOrder"_s);
        QVERIFY(hint.shown && !hint.checked && !hint.enabled);
        QCOMPARE(hint.toolTip, tavrel::texts::manualOrderHint());
        QVERIFY(c.list1->toolTip().isEmpty());
    }

    // A file added by another program, one the pattern matches or one it does not,
    // changes the folder's files: the order of the table comes back, and a line beside
    // the list says the manual order was dropped.
    void folderFilesChangingDropIt_data()
    {
        QTest::addColumn<QByteArray>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("a file the list shows")
            << QByteArray("0.jpg")
            << QStringList{u"0.jpg"_s, u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s};
        QTest::newRow("a file the pattern leaves out")
            << QByteArray("notes.txt")
            << QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s};
    }
    void folderFilesChangingDropIt()
    {
        QFETCH(QByteArray, added);
        QFETCH(QStringList, after);
        const auto& c = m_window->controls();
        moveInPreview(0, Qt::Key_End);
        QVERIFY(c.file1->hasManualOrder());
        QVERIFY(m_folder->addFile(added));
        QTRY_COMPARE_WITH_TIMEOUT(listed(c.list1), after, 1000);
        QVERIFY(!c.file1->hasManualOrder());
        QCOMPARE(c.list1->toolTip(), tavrel::texts::manualOrderDropped());
        QCOMPARE(c.label2->toolTip(), tavrel::texts::manualOrderDropped());
        QCOMPARE(checkedOrders(), (QStringList{QString::fromUtf8("Alfabética")}));
    }

    // With companions, a group moves as one row, whichever of its rows is selected, and
    // its files share their new number in the new place.
    void aGroupMovesAsOne()
    {
        const auto& c = m_window->controls();
        QVERIFY(m_folder->addFile("a.CR2", "content of a.CR2"));
        m_window->findChild<BatchActions*>()->chooseCompanions(true);
        QStringList rows;
        QList<int> selected;
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            const auto close = qScopeGuard([preview] {
                if (preview->isVisible())
                    preview->reject();
            });
            QAbstractItemModelTester tester(preview->table()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            selectRows(preview, 2, 2); // a.CR2, under a.jpg
            press(preview, Qt::Key_Down);
            rows = rowsOf(preview);
            selected = selectedRowsOf(preview);
            preview->findChild<QPushButton*>(u"PreviewStart"_s)->click();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(rows, (QStringList{u"b.jpg>MPQ000.jpg"_s, u">MPQ001"_s,
                                    u"    a.jpg>    MPQ001.jpg"_s, u"    a.CR2>    MPQ001.CR2"_s,
                                    u"c.jpg>MPQ002.jpg"_s, u"d.jpg>MPQ003.jpg"_s}));
        QCOMPARE(selected, (QList<int>{1, 2, 3}));
        QTRY_COMPARE(m_folder->names(),
                     (Names{"MPQ000.jpg", "MPQ001.CR2", "MPQ001.jpg", "MPQ002.jpg", "MPQ003.jpg"}));
        QCOMPARE(m_folder->content("MPQ001.CR2"), QByteArray("content of a.CR2"));
        QCOMPARE(m_folder->content("MPQ000.jpg"), QByteArray("content of b.jpg"));
        QVERIFY(listed(c.list1).contains(u"    MPQ001.CR2"_s));
    }

    // Files that change while the preview is open take the manual order away: its Inicia
    // then runs no batch in another order, and says why.
    void iniciaRunsNothingOnceTheOrderWasDropped()
    {
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            const auto close = qScopeGuard([preview] {
                if (preview->isVisible())
                    preview->reject();
            });
            selectRows(preview, 0, 0);
            press(preview, Qt::Key_End);
            QVERIFY(m_folder->addFile("e.jpg"));
            preview->findChild<QPushButton*>(u"PreviewStart"_s)->click();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(m_messages, (QStringList{tavrel::texts::manualOrderDroppedBeforeBatch()}));
        QCOMPARE(m_folder->names(), (Names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}));
        QCOMPARE(listed(m_window->controls().list1),
                 (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"e.jpg"_s}));
    }

    // A move after the files changed under the preview cannot be made: the preview shows
    // the list as it is now, in its order of the table, and says why.
    void aMoveAfterTheFilesChangedShowsTheListAsItIs()
    {
        QStringList rows;
        QString note;
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            const auto close = qScopeGuard([preview] { preview->reject(); });
            selectRows(preview, 0, 0);
            press(preview, Qt::Key_End);
            QVERIFY(m_folder->addFile("e.jpg"));
            press(preview, Qt::Key_Home);
            rows = rowsOf(preview);
            const auto* line = preview->findChild<QLabel*>(u"PreviewNote"_s);
            QVERIFY(line);
            note = line->isVisible() ? line->text() : QString();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(rows,
                 (QStringList{u"a.jpg>MPQ000.jpg"_s, u"b.jpg>MPQ001.jpg"_s, u"c.jpg>MPQ002.jpg"_s,
                              u"d.jpg>MPQ003.jpg"_s, u"e.jpg>MPQ004.jpg"_s}));
        QCOMPARE(note, tavrel::texts::manualOrderDropped());
        QVERIFY(!m_window->controls().file1->hasManualOrder());
    }

private:
    // Opens the preview, moves the file at the row with Ctrl and the key, and closes it.
    void moveInPreview(int row, Qt::Key key)
    {
        bool moved = false;
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            const auto close = qScopeGuard([preview] {
                if (preview->isVisible())
                    preview->reject();
            });
            selectRows(preview, row, row);
            press(preview, key);
            moved = true;
        });
        m_window->findChild<BatchActions*>()->preview();
        QVERIFY(moved);
    }

    // The checked entries of the order submenu, by their texts.
    QStringList checkedOrders() { return readOrders({}); }
    EntryState triggerOrder(const QString& text)
    {
        EntryState state;
        readOrders(text, &state);
        return state;
    }
    QStringList readOrders(const QString& trigger, EntryState* triggered = nullptr)
    {
        QStringList checked;
        withListMenu(*m_window, [&](QMenu* menu) {
            auto* orders = menu->findChild<QMenu*>(u"OrderMenu"_s);
            QVERIFY(orders);
            QAction* chosen = nullptr;
            for (QAction* action : orders->actions()) {
                if (action->isChecked())
                    checked << action->text();
                if (!trigger.isEmpty() && action->text() == trigger)
                    chosen = action;
            }
            if (chosen && triggered) {
                *triggered = entryState(chosen);
                chosen->trigger();
            }
        });
        return checked;
    }

    bool dirLists(const QString& name) const
    {
        const auto* dir1 = m_window->findChild<QListWidget*>(u"Dir1"_s);
        return !dir1->findItems(name, Qt::MatchContains).isEmpty();
    }

    std::optional<TempFolder> m_state;
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_messages;
};

QTEST_MAIN(TestManualOrder)
#include "tst_manual_order.moc"
