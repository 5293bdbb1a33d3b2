// File1's model on its own, under Qt's model checker: its rows through folder, pattern
// and order changes, the refused pattern, and the facts an order needs read before a
// reset begins, never inside it.
#include "main_window/browsing/found_files_model.h"
#include "temp_folder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::main_window::FoundFilesModel;

namespace {

QStringList rows(const FoundFilesModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

} // namespace

class TestFoundFilesModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid() && m_other.isValid());
        QVERIFY(m_folder.addFile("b.txt", "bbbbbb") && m_folder.addFile("a.txt", "a") &&
                m_folder.addFile("c.wav", "ccc") && m_folder.addFolder("d.txt"));
        QVERIFY(m_other.addFile("z.txt"));
    }

    void rowsFollowEveryChange()
    {
        FoundFilesModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStart(m_folder.path(), u"*.txt"_s, {});
        // The designed start: nothing listed until the first change.
        QCOMPARE(model.rowCount(), 0);
        model.list();
        QCOMPARE(rows(model), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QVERIFY(model.setPattern(u"*"_s));
        QCOMPARE(rows(model), (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.wav"_s}));
        // A pattern with a folder separator is refused; the one in force stays.
        QVERIFY(!model.setPattern(u"*/x"_s));
        QCOMPARE(model.pattern(), u"*"_s);
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(model.setOrder({FileOrder::Alphabetical, true}));
        QCOMPARE(rows(model), (QStringList{u"c.wav"_s, u"b.txt"_s, u"a.txt"_s}));
        model.setFolder(m_other.path());
        QCOMPARE(rows(model), QStringList{u"z.txt"_s});
        QCOMPARE(model.found().names(), std::vector<QByteArray>{"z.txt"});
        QCOMPARE(model.leftOut(), 0);
        model.setFolder("/nonexistent-tavrel-folder");
        QCOMPARE(model.rowCount(), 0);
    }

    // The reader of an order's facts may run an event loop (the progress dialog): it is
    // called before the model's reset, and a cancelled reading keeps the order in force.
    void factsAreReadOutsideTheReset()
    {
        FoundFilesModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        bool inReset = false;
        connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { inReset = true; });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { inReset = false; });
        int readings = 0;
        bool cancel = false;
        bool readInsideAReset = false;
        model.setFactsReader(
            [&](const FolderListing& listing, bool) -> std::optional<std::vector<OrderFacts>> {
                ++readings;
                readInsideAReset = readInsideAReset || inReset;
                if (cancel)
                    return std::nullopt;
                // Sizes as the files hold them; no dates are asked for by the size order.
                std::vector<OrderFacts> facts(listing.fileCount());
                for (quint32 p = 0; p < listing.fileCount(); ++p) {
                    facts[p].known = true;
                    facts[p].size = m_folder.content(listing.fileBytes(p).toByteArray()).size();
                }
                return facts;
            });
        model.setStart(m_folder.path(), u"*"_s, {});
        model.list();
        QVERIFY(model.setOrder({FileOrder::Size, false}));
        QCOMPARE(rows(model), (QStringList{u"a.txt"_s, u"c.wav"_s, u"b.txt"_s}));
        QVERIFY(model.factsAt(2) && model.factsAt(2)->size == 6);
        // The folder read anew lists with the facts read anew, outside the reset too.
        model.relist();
        QCOMPARE(rows(model), (QStringList{u"a.txt"_s, u"c.wav"_s, u"b.txt"_s}));
        QCOMPARE(readings, 2);
        QVERIFY(!readInsideAReset);

        cancel = true;
        QVERIFY(!model.setOrder({FileOrder::DateTaken, false}));
        QCOMPARE(model.order(), (OrderChoice{FileOrder::Size, false}));
        QCOMPARE(rows(model), (QStringList{u"a.txt"_s, u"c.wav"_s, u"b.txt"_s}));
        QVERIFY(!readInsideAReset);
    }

private:
    TempFolder m_folder;
    TempFolder m_other;
};

QTEST_GUILESS_MAIN(TestFoundFilesModel)
#include "tst_found_files_model.moc"
