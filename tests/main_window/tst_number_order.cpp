// The order the numbers follow, as the user reaches it in Form1: the submenu of List1's
// menu, the choice kept for the next start, and the list, the preview and the batch all
// in the chosen order, for every order and reversed.
#include "found_files.h"
#include "list_menu.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/batch_work/batch_runner.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "photo_files.h"
#include "platform/desktop/message_box.h"
#include "platform/files/settings_store.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"
#include "preview_window_wait.h"
#include "temp_folder.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <ctime>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::engine::FileOrder;
using tavrel::engine::OrderChoice;
using tavrel::platform::Volume;
using Names = std::vector<QByteArray>;

// Drives a real main window over a temporary folder of three photos and checks that the chosen
// number order reaches List1, the preview's table and the names the batch gives. Before each test,
// init builds a private state folder, the photos and the window, in that order, because the window
// opens on the folder; cleanup takes them down again. The order is chosen either through the
// submenu's action, through BatchActions, or on the list model itself. The data-driven test
// carries one expected list through the three stages, so a stage that sorts differently fails
// against the same names. The declaration below lets an OrderChoice travel as a test data column.
Q_DECLARE_METATYPE(OrderChoice)

namespace {

// Sets the access time and the modification time to the same moment; the nanoseconds give the
// fraction that the preview's key must show, so 250000000 reads as .25.
void setModified(const TempFolder& folder, const QByteArray& name, qint64 seconds,
                 long nanoseconds = 0)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    QCOMPARE(::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0), 0);
}

// Appends zero bytes to a photo already written, which changes its size and leaves its metadata in
// place. The result is true only when the file opened and the whole block was accepted by write.
bool pad(const TempFolder& folder, const QByteArray& name, int bytes)
{
    QFile file(QFile::decodeName(folder.pathOf(name)));
    return file.open(QIODevice::Append) && file.write(QByteArray(bytes, '\0')) == bytes;
}

} // namespace

class TestNumberOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // emplace builds a fresh folder for each test, and for each data row too, since init runs
        // before every row.
        QVERIFY(m_state.emplace().isValid());
        // The environment is set before the first setting is written and before the window exists,
        // so that what is kept under the XDG state home lands in the temporary folder.
        qputenv("XDG_STATE_HOME", m_state->path());
        // The expected keys hold clock times worked out in UTC; in another zone 1262400000 would
        // not read 2010-01-02 02:40:00.
        qputenv("TZ", "UTC");
        ::tzset();
        // Each test starts from the designed order, whatever the one before chose.
        QVERIFY(tavrel::platform::writeSetting(u"Korvane"_s, u"Tavrel"_s, u"Ordem"_s, {}));
        QVERIFY(m_folder.emplace().isValid());
        // Three photos whose orders by name, natural name, date taken, modification date
        // and size all differ. c2.jpg has no date taken: its modification time stands in.
        QVERIFY(writePhoto(m_folder->pathOf("c10.jpg"), Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2015:06:01 12:00:00"},
                            {"Exif.Photo.SubSecTimeOriginal", "05"}}));
        QVERIFY(writePhoto(m_folder->pathOf("a.jpg"), Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2016:06:01 12:00:00"}}));
        QVERIFY(writePhoto(m_folder->pathOf("c2.jpg"), Exiv2::ImageType::jpeg));
        // c10.jpg is left unpadded, c2.jpg grows by 5000 bytes and a.jpg by 10000, gaps meant to
        // outweigh the small differences in metadata: by size the order is c10, c2, a.
        QVERIFY(pad(*m_folder, "c2.jpg", 5000) && pad(*m_folder, "a.jpg", 10000));
        // The times are set after the padding, because each write to a file would move its
        // modification time to the present.
        setModified(*m_folder, "a.jpg", 1230000000);              // 2008
        setModified(*m_folder, "c2.jpg", 1262400000);             // 2010
        setModified(*m_folder, "c10.jpg", 1300000000, 250000000); // 2011
        tavrel::platform::setMessageHandler([](const tavrel::platform::MessageRecord&) {});
        m_window = newWindow();
    }
    void cleanup()
    {
        // The window goes first, while the folder it was opened on still exists.
        m_window.reset();
        m_folder.reset();
        m_state.reset();
        tavrel::platform::setMessageHandler({});
    }

    // The submenu offers the five orders, one of them chosen, and the reversal; a choice
    // shows at once in List1.
    void menuOffersTheOrders()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.jpg"_s);
        QStringList entries;
        QString chosen;
        // The callback works on the menu while it is up. A QVERIFY that fails inside it leaves
        // only the lambda, and the comparisons after it then fail on the entries or the list.
        withListMenu(*m_window, [&](QMenu* menu) {
            auto* orders = menu->findChild<QMenu*>(u"OrderMenu"_s);
            QVERIFY(orders);
            QCOMPARE(orders->title(), QString::fromUtf8("Ordem dos números"));
            QAction* natural = nullptr;
            for (QAction* action : orders->actions()) {
                // A separator has no text of its own to compare, so it is recorded as a dash and
                // its place between the orders and the reversal is checked too.
                entries << (action->isSeparator() ? u"-"_s : action->text());
                // The last checked action wins: if the reversal were checked as well, it would
                // replace the order's name here and the comparison below would fail.
                if (action->isChecked())
                    chosen = action->text();
                if (action->text() == QString::fromUtf8("Alfabética, 2 antes de 10"))
                    natural = action;
            }
            QVERIFY(natural);
            // Triggered after the loop, so that the entries and the checked one are read as they
            // stood before the choice.
            natural->trigger();
        });
        QCOMPARE(entries,
                 (QStringList{QString::fromUtf8("Alfabética"),
                              QString::fromUtf8("Alfabética, 2 antes de 10"), u"Data da foto"_s,
                              QString::fromUtf8("Data de modificação"), u"Tamanho"_s,
                              u"Ordem manual"_s, u"-"_s, u"Ordem inversa"_s}));
        QCOMPARE(chosen, QString::fromUtf8("Alfabética"));
        QCOMPARE(listed(c.list1), (QStringList{u"a.jpg"_s, u"c2.jpg"_s, u"c10.jpg"_s}));
    }

    // The choice is kept beside the window's position and restored at the next start.
    void choiceIsKeptForTheNextStart()
    {
        // Size reversed gives a, c2, c10, while the default order gives a, c10, c2: a window that
        // forgot the choice could not pass the list check below.
        m_window->findChild<BatchActions*>()->chooseOrder({FileOrder::Size, true});
        // Read while the first window is still open, so the setting has to be written at the
        // choice and not when the window closes.
        QCOMPARE(tavrel::platform::readSetting(u"Korvane"_s, u"Tavrel"_s, u"Ordem"_s),
                 u"tamanho-inversa"_s);
        // The new window is built before the assignment destroys the old one, so it starts from
        // the setting already stored. The controls are fetched afterwards, since earlier ones
        // would belong to the destroyed window.
        m_window = newWindow();
        const auto& c = m_window->controls();
        QCOMPARE(c.file1->order(), (OrderChoice{FileOrder::Size, true}));
        c.text1->setText(u"*.jpg"_s);
        QCOMPARE(listed(c.list1), (QStringList{u"a.jpg"_s, u"c2.jpg"_s, u"c10.jpg"_s}));
    }

    // In every order the list, the preview and the batch agree: the preview's new names
    // are the names the batch then gives, in the list's order.
    void previewAndBatchFollowTheOrder_data()
    {
        QTest::addColumn<OrderChoice>("order");
        QTest::addColumn<QStringList>("expected");
        // Header expected over the preview's fourth column; a null string marks the orders by
        // name, for which no such header is read.
        QTest::addColumn<QString>("keyHeader");
        const QStringList byName{u"a.jpg"_s, u"c10.jpg"_s, u"c2.jpg"_s};
        const QStringList natural{u"a.jpg"_s, u"c2.jpg"_s, u"c10.jpg"_s};
        // By date taken: c2 in 2010 from its modification time, c10 in 2015, a in 2016.
        const QStringList taken{u"c2.jpg"_s, u"c10.jpg"_s, u"a.jpg"_s};
        const QStringList modified{u"a.jpg"_s, u"c2.jpg"_s, u"c10.jpg"_s};
        const QStringList size{u"c10.jpg"_s, u"c2.jpg"_s, u"a.jpg"_s};
        // Takes its list by value, so the lists above keep their order for the other rows.
        const auto reversed = [](QStringList list) {
            std::reverse(list.begin(), list.end());
            return list;
        };
        // A default OrderChoice is the alphabetical order, not reversed.
        QTest::newRow("alphabetical") << OrderChoice{} << byName << QString();
        QTest::newRow("natural") << OrderChoice{FileOrder::Natural, false} << natural << QString();
        QTest::newRow("date taken")
            << OrderChoice{FileOrder::DateTaken, false} << taken << u"Data da foto"_s;
        QTest::newRow("modified") << OrderChoice{FileOrder::Modified, false} << modified
                                  << QString::fromUtf8("Data de modificação");
        QTest::newRow("size") << OrderChoice{FileOrder::Size, false} << size << u"Tamanho"_s;
        QTest::newRow("date taken, reversed")
            << OrderChoice{FileOrder::DateTaken, true} << reversed(taken) << u"Data da foto"_s;
        QTest::newRow("natural, reversed")
            << OrderChoice{FileOrder::Natural, true} << reversed(natural) << QString();
    }
    void previewAndBatchFollowTheOrder()
    {
        QFETCH(OrderChoice, order);
        QFETCH(QStringList, expected);
        QFETCH(QString, keyHeader);
        const auto& c = m_window->controls();
        c.text1->setText(u"*.jpg"_s);
        QAbstractItemModelTester tester(c.file1,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_window->findChild<BatchActions*>()->chooseOrder(order);
        QCOMPARE(listed(c.list1), expected);

        QStringList previewed, keys, keyTips;
        QString header;
        // Starts at a value other than the one expected, so a callback that never ran cannot pass
        // the check for ElideMiddle.
        Qt::TextElideMode elide = Qt::ElideRight;
        // Queued before preview() is called, because the rows are read while that call is still
        // running; its results are used as soon as it returns.
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            // Closes the preview on any way out of the callback from here on, a failed check
            // included, so that preview() can return. The model tester is declared later and so is
            // destroyed first, before the window is rejected.
            const auto close = qScopeGuard([preview] { preview->reject(); });
            QAbstractItemModel* rows = preview->table()->model();
            QAbstractItemModelTester rowsTester(
                rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
            for (int row = 0; row < rows->rowCount(); ++row) {
                previewed << rows->index(row, 0).data().toString() + u'>' +
                                 rows->index(row, 1).data().toString();
                // Column 3 holds the key and is there only for orders with one; for the orders by
                // name both key lists stay empty and still compare equal.
                if (rows->columnCount() > 3) {
                    keys << rows->index(row, 3).data().toString();
                    keyTips << rows->index(row, 3).data(Qt::ToolTipRole).toString();
                }
            }
            elide = preview->table()->textElideMode();
            if (rows->columnCount() > 3)
                header = rows->headerData(3, Qt::Horizontal).toString();
        });
        m_window->findChild<BatchActions*>()->preview();
        QCOMPARE(header, keyHeader);
        // Each key whole, with its fraction of a second and, for the date taken, where
        // it comes from; a key too long for its column loses its middle, and its tooltip
        // holds it whole.
        QCOMPARE(elide, Qt::ElideMiddle);
        QCOMPARE(keyTips, keys);
        // The rows move with the order, so each file's key is looked up by its place in the
        // expected list: by date taken c2 is row 0, reversed it is row 2.
        const qsizetype c2 = expected.indexOf(u"c2.jpg"_s);
        const qsizetype c10 = expected.indexOf(u"c10.jpg"_s);
        if (order.order == FileOrder::DateTaken) {
            // value() gives an empty string for a row that is not there, so a short list fails the
            // comparison instead of going out of bounds.
            QCOMPARE(keys.value(c2),
                     QString::fromUtf8("2010-01-02 02:40:00 (data de modificação)"));
            QCOMPARE(keys.value(c10), u"2015-06-01 12:00:00.05 (data da foto)"_s);
        } else if (order.order == FileOrder::Modified) {
            QCOMPARE(keys.value(c10), u"2011-03-13 07:06:40.25"_s);
        }

        // With the expected list a, c10, c2 the first entry is "a.jpg>MPQ000.jpg" and the last
        // "c2.jpg>MPQ002.jpg". The fixed "MPQ00" holds for fewer than ten files.
        QStringList wanted;
        for (int i = 0; i < expected.size(); ++i)
            wanted << expected[i] + u'>' + u"MPQ00"_s + QString::number(i) + u".jpg"_s;
        QCOMPARE(previewed, wanted);
        // Read before the batch, which takes the old name away. The names alone would be the same
        // in any order; the content shows which photo received number 000.
        const QByteArray first = m_folder->content(expected[0].toUtf8());
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.jpg", "MPQ001.jpg", "MPQ002.jpg"}));
        QCOMPARE(m_folder->content("MPQ000.jpg"), first);
    }

    // A reading of the facts that the user cancels keeps the order in force.
    void cancelledReadingKeepsTheOrder()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.jpg"_s);
        // Stands in for the reading of sizes and dates. An empty optional means cancelled, which
        // is not the same as a vector without entries.
        c.file1->setFactsReader([](const tavrel::engine::FolderListing&, bool) {
            return std::optional<std::vector<tavrel::engine::OrderFacts>>();
        });
        // Called on the model itself, whose false result reports that the order was not taken; the
        // order and the list must then both be as before.
        QVERIFY(!c.file1->setOrder({FileOrder::Size, false}));
        QCOMPARE(c.file1->order(), OrderChoice{});
        QCOMPARE(listed(c.list1), (QStringList{u"a.jpg"_s, u"c10.jpg"_s, u"c2.jpg"_s}));
    }

private:
    // Needs m_folder to be in place already. Reads whatever order is stored at that moment, which
    // lets a second call play the part of the next start.
    std::unique_ptr<MainWindow> newWindow()
    {
        auto window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        window->show();
        return window;
    }

    std::optional<TempFolder> m_state;
    std::optional<TempFolder> m_folder;
    // Declared after the folders, so that it is also destroyed before them should cleanup not have
    // reset it.
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestNumberOrder)
#include "tst_number_order.moc"
