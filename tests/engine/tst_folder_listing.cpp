// One folder listing read from several threads at once, as the parts of the program
// that work off the window's thread read the listing the window made, while the
// window's thread goes on filtering it with other patterns; and its whole order worked
// out on another thread, as the window has it done after its first list.
#include "engine/file_pattern.h"
#include "engine/folder_listing.h"
#include "temp_folder.h"

#include <QSet>
#include <QTest>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;
using tavrel::engine::FilePattern;
using tavrel::engine::FolderListing;
using tavrel::engine::ListingOrder;
using tavrel::platform::FileName;

namespace {

// Names of every kind the listing treats apart: printable ASCII (sorted and matched by
// their bytes), other UTF-8 and bytes that are not UTF-8 (by their texts).
QSet<QByteArray> fillFolder(const TempFolder& folder, int count)
{
    QSet<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        const QByteArray name = i % 7 == 0    ? "Fot\xc3\xb3_" + number + ".txt"
                                : i % 11 == 0 ? "\xff" + number + ".TXT"
                                : i % 5 == 0  ? "file_" + number + ".jpg"
                                              : "file_" + number + ".txt";
        if (folder.addFile(name))
            names.insert(name);
    }
    return names;
}

QList<QByteArray> namesAt(const FolderListing& listing, const std::vector<quint32>& positions)
{
    QList<QByteArray> names;
    for (const quint32 position : positions)
        names.append(listing.fileBytes(position).toByteArray());
    return names;
}

} // namespace

class TestFolderListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersOnSeveralThreadsGetEveryName()
    {
        TempFolder folder;
        constexpr int kFiles = 4000;
        const QSet<QByteArray> names = fillFolder(folder, kFiles);
        QCOMPARE(names.size(), kFiles);
        const std::shared_ptr<FolderListing> listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        const std::vector<quint32> found = listing->matching(FilePattern(u"*"_s));
        QCOMPARE(found.size(), size_t{kFiles});

        // Every reader goes through the files in the same order, so that they ask for the
        // same names at the same moments; a worker works out the whole order, and the
        // window's thread sorts the whole listing for a second pattern, meanwhile.
        constexpr int kReaders = 8;
        const std::shared_ptr<const FolderListing> shared = listing;
        std::vector<std::vector<FileName>> seen(kReaders);
        ListingOrder beside;
        std::latch start(kReaders + 2);
        std::vector<std::thread> threads;
        for (int r = 0; r < kReaders; ++r) {
            threads.emplace_back([&, r] {
                seen[r].reserve(found.size());
                start.arrive_and_wait();
                for (const quint32 position : found)
                    seen[r].push_back(shared->fileName(position));
            });
        }
        threads.emplace_back([&] {
            start.arrive_and_wait();
            beside = shared->workOutOrder();
        });
        start.arrive_and_wait();
        const std::vector<quint32> second = listing->matching(FilePattern(u"*.???"_s));
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(second, found);
        QCOMPARE(beside.positions, found);

        // All of them got every name whole.
        QSet<QByteArray> listed;
        for (size_t i = 0; i < found.size(); ++i) {
            const QByteArray bytes = listing->fileBytes(found[i]).toByteArray();
            for (int r = 0; r < kReaders; ++r) {
                QCOMPARE(seen[r][i].bytes, bytes);
                QCOMPARE(seen[r][i].text, tavrel::platform::nameText(bytes));
            }
            listed.insert(bytes);
        }
        QCOMPARE(listed, names);
    }

    // The order worked out beside and taken gives every pattern the list the listing's
    // own sort gives, and the one its first list gave: ASCII names and the others
    // interleave in it.
    void anOrderTakenListsAsTheListingsOwn()
    {
        TempFolder folder;
        fillFolder(folder, 600);
        const auto own = FolderListing::read(folder.path());
        const auto taken = FolderListing::read(folder.path());
        QVERIFY(own && taken);
        const FilePattern first(u"*"_s);
        QCOMPARE(namesAt(*taken, taken->matching(first)), namesAt(*own, own->matching(first)));
        QVERIFY(!taken->isOrdered());
        const ListingOrder order = taken->workOutOrder();
        QCOMPARE(order.positions.size(), taken->fileCount());
        taken->takeOrder(order);
        QVERIFY(taken->isOrdered());
        for (const QString& text : {u"*"_s, u"*.txt"_s, u"file_1*"_s, u"fot\u00f3_?.txt"_s,
                                    u"*5.TXT;*.jpg"_s, u"*0*"_s, u"nothing"_s}) {
            const FilePattern pattern(text);
            size_t ownCount = 0, takenCount = 0;
            const QList<QByteArray> ownNames = namesAt(*own, own->matching(pattern, &ownCount));
            QCOMPARE(namesAt(*taken, taken->matching(pattern, &takenCount)), ownNames);
            QCOMPARE(takenCount, ownCount);
            QCOMPARE(ownNames.size(), qsizetype(ownCount));
        }
        QVERIFY(own->isOrdered());
        // An order worked out before the first list is none, and is not taken.
        const auto fresh = FolderListing::read(folder.path());
        QVERIFY(fresh->workOutOrder().positions.empty());
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folder_listing.moc"
