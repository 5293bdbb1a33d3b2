// The one walk through a folder's entries, and the descriptor owner it reads through.
#include "platform/files/descriptor.h"
#include "platform/files/folder_reader.h"
#include "temp_folder.h"

#include <QTest>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using tavrel::platform::Descriptor;
using tavrel::platform::EntryKind;
using tavrel::platform::EntryType;
using tavrel::platform::FolderEntry;
using tavrel::platform::FolderReader;

Q_DECLARE_METATYPE(EntryType)
Q_DECLARE_METATYPE(EntryKind)

namespace {

bool isOpenDescriptor(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

struct Seen {
    EntryType type;
    EntryKind kind;
    quint64 inode;
    int times = 0;
};

// Every entry the reader gives, by name, with how often it came.
std::map<QByteArray, Seen> readAll(FolderReader& reader)
{
    std::map<QByteArray, Seen> seen;
    FolderEntry entry;
    while (reader.next(entry)) {
        Seen& s = seen[QByteArray(entry.name)];
        s = {entry.type, followedKind(reader, entry), entry.inode, s.times + 1};
    }
    return seen;
}

// One entry of each kind: a name, what it is, what the file lists take it for.
void addEntryKinds()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<EntryType>("type");
    QTest::addColumn<EntryKind>("kind");
    QTest::newRow("file") << QByteArray("file.txt") << EntryType::File << EntryKind::File;
    QTest::newRow("hidden file") << QByteArray(".hidden") << EntryType::File << EntryKind::File;
    QTest::newRow("name not UTF-8") << QByteArray("a\xff") << EntryType::File << EntryKind::File;
    QTest::newRow("folder") << QByteArray("sub") << EntryType::Folder << EntryKind::Folder;
    QTest::newRow("link to a file") << QByteArray("to-file") << EntryType::Link << EntryKind::File;
    QTest::newRow("link to a folder")
        << QByteArray("to-sub") << EntryType::Link << EntryKind::Folder;
    QTest::newRow("dangling link") << QByteArray("gone") << EntryType::Link << EntryKind::File;
    QTest::newRow("link to a FIFO") << QByteArray("to-pipe") << EntryType::Link << EntryKind::Other;
    QTest::newRow("FIFO") << QByteArray("pipe") << EntryType::Other << EntryKind::Other;
}

bool fillWithEntryKinds(const TempFolder& folder)
{
    return folder.addFile("file.txt") && folder.addFile(".hidden") && folder.addFile("a\xff") &&
           folder.addFolder("sub") && folder.addSymlink("to-file", "file.txt") &&
           folder.addSymlink("to-sub", "sub") && folder.addSymlink("gone", "nothing") &&
           folder.addSymlink("to-pipe", "pipe") &&
           ::mkfifo(folder.pathOf("pipe").constData(), 0644) == 0;
}

} // namespace

class TestFolderReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each entry once, with its type, its kind for the lists and its inode; "." and ".."
    // never.
    void readsEveryEntryWithItsTypeAndInode_data() { addEntryKinds(); }
    void readsEveryEntryWithItsTypeAndInode()
    {
        QFETCH(QByteArray, name);
        QFETCH(EntryType, type);
        QFETCH(EntryKind, kind);
        TempFolder folder;
        QVERIFY(fillWithEntryKinds(folder));
        FolderReader reader(folder.path());
        QVERIFY(reader.isOpen());
        const std::map<QByteArray, Seen> seen = readAll(reader);
        QCOMPARE(seen.size(), size_t{9});
        QVERIFY(!seen.contains(".") && !seen.contains(".."));
        const auto found = seen.find(name);
        QVERIFY(found != seen.end());
        QCOMPARE(found->second.times, 1);
        QCOMPARE(found->second.type, type);
        QCOMPARE(found->second.kind, kind);
        struct stat st {};
        QCOMPARE(::lstat(folder.pathOf(name).constData(), &st), 0);
        QCOMPARE(found->second.inode, quint64(st.st_ino));
    }

    // File systems that give no entry type have it asked for, without following links.
    void unknownTypeIsAskedOfTheEntry_data() { addEntryKinds(); }
    void unknownTypeIsAskedOfTheEntry()
    {
        QFETCH(QByteArray, name);
        QFETCH(EntryType, type);
        TempFolder folder;
        QVERIFY(fillWithEntryKinds(folder));
        const Descriptor dir(::open(folder.path().constData(), O_RDONLY | O_DIRECTORY));
        QVERIFY(dir.isOpen());
        QCOMPARE(tavrel::platform::entryType(dir.get(), name.constData(), DT_UNKNOWN), type);
        QCOMPARE(tavrel::platform::entryType(dir.get(), "missing", DT_UNKNOWN), EntryType::Other);
    }

    // A folder larger than one read of the kernel's entries: each name exactly once.
    void largeFolderIsReadWhole()
    {
        TempFolder folder;
        constexpr int kFiles = 3000;
        for (int i = 0; i < kFiles; ++i)
            QVERIFY(folder.addFile(QByteArray(150, 'n') + QByteArray::number(i)));
        FolderReader reader(folder.path());
        const std::map<QByteArray, Seen> seen = readAll(reader);
        QCOMPARE(seen.size(), size_t{kFiles});
        for (const auto& [name, s] : seen)
            QVERIFY2(s.times == 1 && s.type == EntryType::File, name.constData());
        FolderEntry entry;
        QVERIFY(!reader.next(entry)); // and it stays at the end
    }

    // Reading the open folder again through "." starts from its first entry.
    void readsAnOpenFolderAfresh()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a") && folder.addFile("b"));
        FolderReader first(folder.path());
        FolderEntry entry;
        QVERIFY(first.next(entry));
        FolderReader again(first.folderFd(), ".");
        QCOMPARE(readAll(again).size(), size_t{2});
        QVERIFY(again.folderFd() != first.folderFd());
    }

    void folderThatCannotBeOpened()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("file"));
        const FolderReader missing(folder.pathOf("missing"));
        QVERIFY(!missing.isOpen());
        QCOMPARE(missing.error(), ENOENT);
        FolderReader file(folder.pathOf("file"));
        QVERIFY(!file.isOpen());
        QCOMPARE(file.error(), ENOTDIR);
        FolderEntry entry;
        QVERIFY(!file.next(entry));
        QVERIFY(!tavrel::platform::forEachFolderEntry(folder.pathOf("missing"),
                                                      [](const char*, EntryKind) {}));
    }

    // Exactly one owner closes a descriptor, once: a move hands it over, a reset or the
    // end of the owner closes it.
    void descriptorHasOneOwner()
    {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        {
            Descriptor first(fd);
            Descriptor second(std::move(first));
            QVERIFY(!first.isOpen());
            QCOMPARE(second.get(), fd);
            Descriptor third;
            third = std::move(second);
            QCOMPARE(third.get(), fd);
            QVERIFY(isOpenDescriptor(fd));
        }
        QVERIFY(!isOpenDescriptor(fd));

        Descriptor held(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        const int before = held.get();
        const int other = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        held.reset(other);
        QVERIFY(!isOpenDescriptor(before));
        QCOMPARE(held.get(), other);
        errno = ENOENT;
        held.reset();
        QCOMPARE(errno, ENOENT); // the reason of a failed call survives closing one
        QVERIFY(!isOpenDescriptor(other));
        held.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        const int released = held.release();
        QVERIFY(!held.isOpen());
        QVERIFY(isOpenDescriptor(released));
        ::close(released);
        QVERIFY(!Descriptor(-1).isOpen());
    }
};

QTEST_GUILESS_MAIN(TestFolderReader)
#include "tst_folder_reader.moc"
