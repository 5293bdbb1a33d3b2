// One folder listing read from several threads at once, as the parts of the program
// that work off the window's thread read the listing the window made, while the
// window's thread goes on filtering it with other patterns.
#include "engine/file_pattern.h"
#include "engine/folder_listing.h"
#include "temp_folder.h"

#include <QSet>
#include <QTest>
#include <atomic>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;
using tavrel::engine::FilePattern;
using tavrel::engine::FolderListing;
using tavrel::engine::ListedName;

namespace {

// Names of every kind the listing treats apart: printable ASCII (named only when first
// asked for), other UTF-8 and bytes that are not UTF-8 (named when the listing is made).
QSet<QByteArray> fillFolder(const TempFolder& folder, int count)
{
    QSet<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        const QByteArray name = i % 7 == 0    ? "Fot\xc3\xb3_" + number + ".txt"
                                : i % 11 == 0 ? "\xff" + number + ".txt"
                                              : "file_" + number + ".txt";
        if (folder.addFile(name))
            names.insert(name);
    }
    return names;
}

} // namespace

class TestFolderListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersOnSeveralThreadsGetEveryNameOnce()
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
        // same names at the same moments; the window's thread sorts the whole listing
        // meanwhile, for a second pattern.
        constexpr int kReaders = 8;
        const std::shared_ptr<const FolderListing> shared = listing;
        std::vector<std::vector<const ListedName*>> seen(kReaders);
        std::latch start(kReaders + 1);
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                seen[r].reserve(found.size());
                start.arrive_and_wait();
                for (const quint32 position : found)
                    seen[r].push_back(&shared->file(position));
            });
        }
        start.arrive_and_wait();
        const std::vector<quint32> second = listing->matching(FilePattern(u"*.txt"_s));
        for (std::thread& reader : readers)
            reader.join();
        QCOMPARE(second, found);

        // All of them got the one name made for each file, whole.
        QSet<QByteArray> listed;
        for (size_t i = 0; i < found.size(); ++i) {
            const ListedName& file = listing->file(found[i]);
            for (int r = 0; r < kReaders; ++r)
                QCOMPARE(seen[r][i], &file);
            QCOMPARE(file.name.text, tavrel::platform::nameText(file.name.bytes));
            listed.insert(file.name.bytes);
        }
        QCOMPARE(listed, names);
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folder_listing.moc"
