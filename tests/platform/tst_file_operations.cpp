// The Linux file operations on real temporary folders: attribute bits, the look-up
// among normal files, and renames and copies that never replace anything.
#include "platform/files/linux_file_operations.h"
#include "platform/files/own_temporary.h"
#include "temp_folder.h"

#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

using tavrel::platform::CopyResult;
using tavrel::platform::FilePath;
using tavrel::platform::LinuxFileOperations;
using Features = LinuxFileOperations::Features;

// Makes Features known to the meta-type system, by which addColumn and QFETCH store and return row
// data.
Q_DECLARE_METATYPE(Features)

namespace {

// The name the look-up finds, empty for none, "failed" when the look-up fails.
QByteArray foundName(LinuxFileOperations& files, const tavrel::platform::FilePath& path)
{
    const tavrel::platform::NormalFileLookup found = files.findNormalFile(path);
    switch (found.answer) {
    case tavrel::platform::LookupAnswer::NormalFile:
        return found.name;
    case tavrel::platform::LookupAnswer::Nothing:
        return {};
    case tavrel::platform::LookupAnswer::Failed:
        break;
    }
    return "failed";
}

} // namespace

namespace {

// HiddenFile is made exactly like File: the leading dot in the row's name is what hides it.
enum class Kind { File, HiddenFile, ReadOnlyFile, Folder, LinkToFile, DanglingLink, Fifo };

// Makes one entry of the given kind and reports failure to the caller's QVERIFY, so a test does
// not go on with a folder it did not set up.
bool make(const TempFolder& folder, const QByteArray& name, Kind kind)
{
    switch (kind) {
    case Kind::File:
    case Kind::HiddenFile:
        return folder.addFile(name, "held");
    case Kind::ReadOnlyFile:
        return folder.addFile(name, "held", 0444);
    case Kind::Folder:
        return folder.addFolder(name);
    case Kind::LinkToFile:
        // Leaves two entries, the link and the file "target" beside it, so damage to either shows
        // in describe().
        return folder.addFile("target", "target") && folder.addSymlink(name, "target");
    case Kind::DanglingLink:
        // "nowhere" is not created, so a check that follows links would take the name for free
        // although the link holds it.
        return folder.addSymlink(name, "nowhere");
    case Kind::Fifo:
        return ::mkfifo(folder.pathOf(name).constData(), 0644) == 0;
    }
    return false;
}

// Every entry with its kind, mode and content or link target, to show that nothing
// changed.
QByteArrayList describe(const TempFolder& folder)
{
    QByteArrayList result;
    for (const QByteArray& name : folder.names()) {
        struct stat st {};
        ::lstat(folder.pathOf(name).constData(), &st);
        // The octal mode includes the file type, so a plain 0644 file reads 100644 and a file
        // turned into a folder or link shows up.
        QByteArray line = name + ' ' + QByteArray::number(st.st_mode, 8);
        // Only regular files are read. Opening a fifo to read it would wait for a writer, so a
        // fifo or folder is described by its mode alone.
        if (S_ISREG(st.st_mode)) {
            line += ' ' + folder.content(name);
        } else if (S_ISLNK(st.st_mode)) {
            // readlink adds no terminating NUL. The zeroed buffer, filled to one byte less than
            // its size, supplies it.
            char target[256] = {};
            ::readlink(folder.pathOf(name).constData(), target, sizeof target - 1);
            line += QByteArray(" -> ") + target;
        }
        result << line;
    }
    return result;
}

// Reads the entry itself, not a link's target, and keeps the nanoseconds.
timespec modificationTime(const TempFolder& folder, const QByteArray& name)
{
    struct stat st {};
    ::lstat(folder.pathOf(name).constData(), &st);
    return st.st_mtim;
}

void addFeatureRows(const char* prefix)
{
    // The switches are set by position. As the row names show, the first is the no-replace rename,
    // the second the unnamed file, the third the empty-path link and the fifth the hard link; the
    // fourth is the look before copying. Those left out take the struct's default. Reordering the
    // fields of Features would change what these rows test without any compile error.
    const auto row = [prefix](const char* name, Features features) {
        // The joined name lives only until the end of this statement, which is enough because
        // newRow stores its own copy.
        QTest::newRow(QByteArray(prefix).append(name).constData()) << features;
    };
    row("unnamed file, empty-path link", Features{});
    row("unnamed file, /proc link", Features{true, true, false});
    row("named temporary, hard-link rename", Features{false, false, true});
    row("named temporary, placeholder rename", Features{false, false, true, true, false});
}

// Lowers the largest file size this process may write, so that a copy fails part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // write fail with EFBIG, an ordinary error the copy has to handle. It is set before the
        // limit drops, so no write meets the default action.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // Undone in reverse order: the limit is back before the old signal action is.
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    // The limit and the signal action belong to the whole process, so both are kept here to be put
    // back. Objects of this class should live as briefly as possible.
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// One row per kind of entry that may already hold the destination name; "a" is the
// source itself.
void addOccupiedDestinationRows(const QByteArray& way,
                                const LinuxFileOperations::Features& features)
{
    // The kind travels as a column and the entry is made later by the test, since each row runs in
    // a fresh folder.
    const auto row = [&](const char* what, const char* name, Kind kind) {
        QTest::newRow(QByteArray(way).append(what).constData())
            << features << QByteArray(name) << kind;
    };
    row("file", "b", Kind::File);
    row("short name", "0", Kind::File);
    row("hidden file", ".b", Kind::HiddenFile);
    row("folder", "b", Kind::Folder);
    row("link", "b", Kind::LinkToFile);
    row("dangling link", "b", Kind::DanglingLink);
    // The kind is not used in this row: the tests skip make() for "a", as the source itself is
    // created under that name.
    row("the file itself", "a", Kind::File);
}

} // namespace

// Most tests build a TempFolder, run one operation and then compare the names left in the folder,
// so a forgotten temporary fails a test just as a wrong result does. Tests with a Features column
// repeat the same checks for each fallback.
class TestFileOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attributeBits_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("mode");
        // 1 stands for read-only and 2 for hidden, and they add up: ".a" with 0400 gives 3. Only
        // the owner's write bit counts for the first, so 0466 still gives 1 although group and
        // others may write.
        QTest::addColumn<int>("bits");
        QTest::newRow("plain") << QByteArray("a.txt") << 0644 << 0;
        QTest::newRow("owner may not write") << QByteArray("a.txt") << 0444 << 1;
        QTest::newRow("others may write, owner not") << QByteArray("a.txt") << 0466 << 1;
        QTest::newRow("no permissions at all") << QByteArray("a.txt") << 0 << 1;
        QTest::newRow("hidden") << QByteArray(".a") << 0600 << 2;
        QTest::newRow("hidden read-only") << QByteArray(".a") << 0400 << 3;
    }
    void attributeBits()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, mode);
        QFETCH(int, bits);
        TempFolder folder;
        QVERIFY(folder.addFile(name, "x", mode));
        LinuxFileOperations files;
        QCOMPARE(files.attributes({folder.path(), name}), bits);
    }

    void attributesOfMissingFileAndLink()
    {
        TempFolder folder;
        // Read-only on purpose: following the link would give 1, while the link's own mode, 0777
        // on Linux, gives 0.
        QVERIFY(folder.addFile("target", "x", 0444));
        QVERIFY(folder.addSymlink("link", "target"));
        LinuxFileOperations files;
        // A missing file gives no value at all, which callers can tell from 0, a file with neither
        // bit set.
        QCOMPARE(files.attributes({folder.path(), "missing"}), std::nullopt);
        QCOMPARE(files.attributes({folder.path() + "/gone", "target"}), std::nullopt);
        // The link itself is read, not what it leads to.
        QCOMPARE(files.attributes({folder.path(), "link"}), 0);
    }

    void findNormalFile_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("found");
        // Only a regular file whose name has no leading dot is found; being read-only does not
        // matter. The other rows expect "nothing there", and since foundName() returns "failed"
        // for an error, an error cannot pass as that.
        QTest::newRow("file") << QByteArray("MPQ000.txt") << Kind::File << true;
        QTest::newRow("read-only file") << QByteArray("MPQ000.txt") << Kind::ReadOnlyFile << true;
        QTest::newRow("hidden file") << QByteArray(".MPQ000.txt") << Kind::HiddenFile << false;
        QTest::newRow("folder") << QByteArray("MPQ000.txt") << Kind::Folder << false;
        QTest::newRow("link to a file") << QByteArray("MPQ000.txt") << Kind::LinkToFile << false;
        QTest::newRow("dangling link") << QByteArray("MPQ000.txt") << Kind::DanglingLink << false;
        QTest::newRow("fifo") << QByteArray("MPQ000.txt") << Kind::Fifo << false;
    }
    void findNormalFile()
    {
        QFETCH(QByteArray, name);
        QFETCH(Kind, kind);
        QFETCH(bool, found);
        TempFolder folder;
        QVERIFY(make(folder, name, kind));
        LinuxFileOperations files;
        QCOMPARE(foundName(files, {folder.path(), name}), found ? name : QByteArray());
    }

    // Names no entry can have are simply not there; they do not make the look-up fail.
    void findNormalFileOfImpossibleNames()
    {
        TempFolder folder;
        QVERIFY(folder.addFolder("sub"));
        // The file really exists at "sub/a", so the look-up has to turn down the slash; merely
        // trying to open the path would find it.
        QVERIFY(folder.addFile("sub/a", "x"));
        LinuxFileOperations files;
        // The explicit length 3 keeps the bytes after the NUL; as a C string the name would shrink
        // to "a". The 300 letters go past the 255 bytes that Linux file systems commonly allow for
        // a name.
        for (const QByteArray& name :
             {QByteArray("sub/a"), QByteArray("a\0b", 3), QByteArray(), QByteArray(300, 'x')})
            QCOMPARE(foundName(files, {folder.path(), name}), QByteArray());
        QCOMPARE(foundName(files, {folder.path() + "/gone", "a"}), QByteArray());
    }

    void renameNeverReplaces_data()
    {
        QTest::addColumn<Features>("features");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<Kind>("kind");
        // Each call adds seven rows, 21 in all. The switches take away first the no-replace rename
        // and then the hard link too, so each fallback has to refuse every kind of occupied name
        // by itself.
        addOccupiedDestinationRows("renameat2, ", Features{});
        addOccupiedDestinationRows("hard link, ", Features{false, true, true});
        addOccupiedDestinationRows("placeholder, ", Features{false, true, true, true, false});
    }
    void renameNeverReplaces()
    {
        QFETCH(Features, features);
        QFETCH(QByteArray, destination);
        QFETCH(Kind, kind);
        TempFolder folder;
        // For "a" the destination is the source, which the next line creates.
        if (destination != "a")
            QVERIFY(make(folder, destination, kind));
        QVERIFY(folder.addFile("a", "source"));
        // Taken once everything is in place, so the later comparison covers the source, the
        // occupied name, a link's target and any placeholder left behind.
        const QByteArrayList before = describe(folder);
        LinuxFileOperations files(features);
        // Renaming "a" to "a" is refused as well, although plain rename() would report success and
        // do nothing.
        QVERIFY(!files.renameFile({folder.path(), "a"}, destination));
        QCOMPARE(describe(folder), before);
    }

    void renameMovesTheExactBytes_data()
    {
        QTest::addColumn<Features>("features");
        QTest::newRow("renameat2") << Features{};
        QTest::newRow("hard link") << Features{false, true, true};
        QTest::newRow("placeholder") << Features{false, true, true, true, false};
    }
    void renameMovesTheExactBytes()
    {
        QFETCH(Features, features);
        TempFolder folder;
        // The byte e9 alone is not valid UTF-8, nor is the ff in the new name. A detour through
        // QString would alter them, so this shows that names travel as raw bytes. Mode 0444 is no
        // obstacle, because a rename needs write permission on the folder and not on the file.
        QVERIFY(folder.addFile("caf\xe9", "data", 0444));
        LinuxFileOperations files(features);
        QVERIFY(files.renameFile({folder.path(), "caf\xe9"}, "MPQ000.\xff"));
        QCOMPARE(folder.names(), std::vector<QByteArray>{"MPQ000.\xff"});
        QCOMPARE(folder.content("MPQ000.\xff"), QByteArray("data"));
        QCOMPARE(folder.mode("MPQ000.\xff"), mode_t(0444));
    }

    void namesNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("into a subfolder") << QByteArray("sub/b");
        QTest::newRow("into the parent") << QByteArray("../b");
        QTest::newRow("dot") << QByteArray(".");
        QTest::newRow("dot dot") << QByteArray("..");
        // The length 3 keeps the NUL and the "c" in the name. Cut at the NUL it would be the
        // harmless "b", and the rename would go through.
        QTest::newRow("NUL") << QByteArray("b\0c", 3);
        QTest::newRow("empty") << QByteArray();
    }
    void namesNeverLeaveTheFolder()
    {
        QFETCH(QByteArray, name);
        // The working folder sits inside another one, so a file that escaped through "../b" would
        // turn up in outer.names().
        TempFolder outer;
        QVERIFY(outer.addFolder("work"));
        // The subfolder exists, so "sub/b" is a path the kernel would accept. The refusal has to
        // come from the check of the name.
        QVERIFY(outer.addFolder("work/sub"));
        QVERIFY(outer.addFile("work/a", "source"));
        const QByteArray work = outer.pathOf("work");
        LinuxFileOperations files;
        QVERIFY(!files.renameFile({work, "a"}, name));
        QCOMPARE(files.copyFile({work, "a"}, name), CopyResult::Failed);
        // The same names are tried as the source, where "sub/b" or ".." would reach outside the
        // folder just as well.
        QVERIFY(!files.renameFile({work, name}, "c"));
        QCOMPARE(outer.names(), std::vector<QByteArray>{"work"});
        // Hidden entries are listed too, so a temporary left by the refused copy would show.
        QCOMPARE(QDir(QFile::decodeName(work))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("a"), QStringLiteral("sub")}));
        QVERIFY(QDir(QFile::decodeName(work + "/sub")).isEmpty());
    }

    void copyKeepsContentModeAndTime_data()
    {
        QTest::addColumn<Features>("features");
        addFeatureRows("");
    }
    void copyKeepsContentModeAndTime()
    {
        QFETCH(Features, features);
        TempFolder folder;
        // The different ending makes a copy that stops early or repeats a block stand out from
        // 200000 equal letters.
        const QByteArray data = QByteArray(200000, 'q') + "end";
        // With 0440 the finished copy may not be opened for writing, yet its data still has to get
        // in, whatever order the layer uses for writing and setting the mode.
        QVERIFY(folder.addFile("a\xe9", data, 0440));
        // Access time first, then modification time. The odd nanoseconds show whether the copy
        // keeps more than whole seconds. They are set after the file is written, since writing
        // would move the modification time.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 123456789}};
        QCOMPARE(::utimensat(AT_FDCWD, folder.pathOf("a\xe9").constData(), times, 0), 0);
        // An empty source meets the end of the data at the first read, and must still give a file
        // with the right mode.
        QVERIFY(folder.addFile("empty", {}, 0600));

        LinuxFileOperations files(features);
        QCOMPARE(files.copyFile({folder.path(), "a\xe9"}, "MPQ000.\xe9"), CopyResult::Copied);
        QCOMPARE(files.copyFile({folder.path(), "empty"}, "MPQ001"), CopyResult::Copied);

        // Names come in byte order, capitals before small letters. The full list also shows that
        // no temporary is left, as names() includes hidden entries.
        QCOMPARE(folder.names(),
                 (std::vector<QByteArray>{"MPQ000.\xe9", "MPQ001", "a\xe9", "empty"}));
        QCOMPARE(folder.content("MPQ000.\xe9"), data);
        QCOMPARE(folder.mode("MPQ000.\xe9"), mode_t(0440));
        QCOMPARE(folder.mode("MPQ001"), mode_t(0600));
        QCOMPARE(folder.content("MPQ001"), QByteArray());
        const timespec copied = modificationTime(folder, "MPQ000.\xe9");
        QCOMPARE(copied.tv_sec, times[1].tv_sec);
        QCOMPARE(copied.tv_nsec, times[1].tv_nsec);
        // The source stays as it was.
        QCOMPARE(folder.mode("a\xe9"), mode_t(0440));
        QCOMPARE(folder.content("a\xe9"), data);
    }

    void copyNeverReplaces_data()
    {
        QTest::addColumn<Features>("features");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<Kind>("kind");
        // Without the look before copying, the publishing step alone must refuse.
        addOccupiedDestinationRows("looked up, ", Features{});
        // From here on the fourth switch, lookBeforeCopying, is off, so the copy is prepared in
        // full and meets the occupied name only when it is published.
        addOccupiedDestinationRows("unnamed, ", Features{true, true, true, false});
        addOccupiedDestinationRows("unnamed via /proc, ", Features{true, true, false, false});
        addOccupiedDestinationRows("named, ", Features{false, false, true, false});
        // With the hard link off as well, the named temporary has to take its final name by way of
        // a placeholder, which must not replace an existing entry either.
        addOccupiedDestinationRows("named, placeholder, ",
                                   Features{false, false, true, false, false});
    }
    void copyNeverReplaces()
    {
        QFETCH(Features, features);
        QFETCH(QByteArray, destination);
        QFETCH(Kind, kind);
        TempFolder folder;
        if (destination != "a")
            QVERIFY(make(folder, destination, kind));
        QVERIFY(folder.addFile("a", "source"));
        const QByteArrayList before = describe(folder);
        LinuxFileOperations files(features);
        // An occupied name has its own result, apart from Failed, even when the destination is the
        // source itself.
        QCOMPARE(files.copyFile({folder.path(), "a"}, destination), CopyResult::DestinationTaken);
        QCOMPARE(describe(folder), before);
    }

    // A listed link is copied as the file it leads to. A target on another file system
    // takes the read-and-write path, since the kernel refuses to copy across devices.
    void copyThroughALinkToAnotherFileSystem()
    {
        TempFolder folder;
        // /dev/shm is usually a tmpfs and so a device of its own. The folder and the file in it go
        // when this object does.
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tavrel-XXXXXX"));
        if (!elsewhere.isValid())
            QSKIP("no second file system at /dev/shm");
        const QByteArray target = QFile::encodeName(elsewhere.path()) + "/far";
        struct stat here {};
        struct stat there {};
        QCOMPARE(::stat(folder.path().constData(), &here), 0);
        QCOMPARE(::stat(QFile::encodeName(elsewhere.path()).constData(), &there), 0);
        // The device numbers decide, not the path: on the same device the copy would not take the
        // route this test is for.
        if (here.st_dev == there.st_dev)
            QSKIP("/dev/shm is on the same file system as the temporary folder");
        QByteArray data;
        // The counting numbers make every stretch of the data different, so a block that is lost,
        // doubled or out of place shows.
        for (int i = 0; data.size() < 300000; ++i)
            data += QByteArray::number(i) + ' ';
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL, 0640);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, data.constData(), data.size()), ssize_t(data.size()));
        ::close(fd);
        QVERIFY(folder.addSymlink("link", target));

        LinuxFileOperations files;
        QCOMPARE(files.copyFile({folder.path(), "link"}, "MPQ000"), CopyResult::Copied);
        QCOMPARE(folder.content("MPQ000"), data);
        // The mode is the target's; a link's own mode reads 0777 on Linux.
        QCOMPARE(folder.mode("MPQ000"), mode_t(0640));
        struct stat copy {};
        // lstat does not follow links, so a copy made as another link would be caught here.
        QCOMPARE(::lstat(folder.pathOf("MPQ000").constData(), &copy), 0);
        QVERIFY(S_ISREG(copy.st_mode));
    }

    void copyOfMissingSourceFails()
    {
        TempFolder folder;
        QVERIFY(folder.addSymlink("dangling", "nowhere"));
        QVERIFY(folder.addFolder("sub"));
        LinuxFileOperations files;
        // All three attempts use the destination "b". If one of them left something there, the
        // next would meet an occupied name and not report Failed.
        QCOMPARE(files.copyFile({folder.path(), "missing"}, "b"), CopyResult::Failed);
        QCOMPARE(files.copyFile({folder.path(), "dangling"}, "b"), CopyResult::Failed);
        QCOMPARE(files.copyFile({folder.path(), "sub"}, "b"), CopyResult::Failed);
        QCOMPARE(folder.names(), (std::vector<QByteArray>{"dangling", "sub"}));
    }

    // A write that stops half-way (here at the file size limit, as on a full disk)
    // leaves neither a copy nor a temporary file behind.
    void copyFailingPartWayLeavesNothing_data()
    {
        QTest::addColumn<Features>("features");
        addFeatureRows("");
    }
    void copyFailingPartWayLeavesNothing()
    {
        QFETCH(Features, features);
        TempFolder folder;
        // 100000 bytes against a limit of 32768: the first part can be written, then the copy has
        // to clean up after itself.
        QVERIFY(folder.addFile("big", QByteArray(100000, 'b')));
        LinuxFileOperations files(features);
        {
            // The limit holds only inside these braces. It applies to every file the process
            // writes, so it must be lifted before the checks and the second copy.
            const FileSizeLimit limit(32768);
            QCOMPARE(files.copyFile({folder.path(), "big"}, "MPQ000"), CopyResult::Failed);
        }
        QCOMPARE(folder.names(), std::vector<QByteArray>{"big"});
        // The same object copies the same file to the same name once the limit is gone, so the
        // failure left neither the name occupied nor the layer unusable.
        QCOMPARE(files.copyFile({folder.path(), "big"}, "MPQ000"), CopyResult::Copied);
        QCOMPARE(folder.content("MPQ000"), QByteArray(100000, 'b'));
    }

    // Where the no-replace rename is missing, a program that saves a new version at the
    // old name between the link and the unlink keeps it, whether it saves before the
    // layer looks at the old name again or after: the file counts as not renamed and no
    // new name, and nothing hidden, is left behind.
    void saveAtTheOldNameDuringTheLinkRenameIsKept_data()
    {
        QTest::addColumn<bool>("afterCheck");
        QTest::newRow("saved right after the link") << false;
        QTest::newRow("saved right before the old name goes") << true;
    }
    void saveAtTheOldNameDuringTheLinkRenameIsKept()
    {
        QFETCH(bool, afterCheck);
        TempFolder folder;
        QVERIFY(folder.addFile("a", "first version"));
        // With the no-replace rename switched off and the hard link left on, the rename links the
        // new name and then unlinks the old one, the gap the two hooks reach into.
        LinuxFileOperations files(Features{false, true, true});
        // After the save, "a" is a different file, while the new link still holds "first version".
        // Unlinking "a" now would lose the second version for good. A QVERIFY that fails in here
        // leaves only the lambda, not the test.
        const auto save = [&] {
            // An editor's save: write a new file, then rename it over the old name.
            QVERIFY(folder.addFile("a.saving", "second version"));
            QCOMPARE(
                ::rename(folder.pathOf("a.saving").constData(), folder.pathOf("a").constData()), 0);
        };
        // Just one hook is set per row, so each of the two moments is tested by itself.
        if (afterCheck)
            files.setAfterCheckHook(save);
        else
            files.setAfterLinkHook(save);
        QVERIFY(!files.renameFile({folder.path(), "a"}, "MPQ000"));
        // Neither the link under the new name nor any hidden helper name may remain, only the
        // newly saved file.
        QCOMPARE(folder.names(), std::vector<QByteArray>{"a"});
        QCOMPARE(folder.content("a"), QByteArray("second version"));
        // Without a save in between, the same layer renames as usual.
        files.setAfterLinkHook({});
        // Both hooks are cleared whichever was set; otherwise the save would run again and this
        // rename would be refused too.
        files.setAfterCheckHook({});
        QVERIFY(files.renameFile({folder.path(), "a"}, "MPQ000"));
        QCOMPARE(folder.names(), std::vector<QByteArray>{"MPQ000"});
        QCOMPARE(folder.content("MPQ000"), QByteArray("second version"));
    }

    // A name too long for the folder's file system fails before anything is written.
    void copyToANameTooLongFails_data()
    {
        QTest::addColumn<Features>("features");
        addFeatureRows("");
    }
    void copyToANameTooLongFails()
    {
        QFETCH(Features, features);
        // With the look switched off, the refusal has to come from the copying steps themselves,
        // in each of the four ways.
        features.lookBeforeCopying = false;
        TempFolder folder;
        QVERIFY(folder.addFile("a", QByteArray(100000, 'a')));
        // Asked of the folder in use, since the limit depends on its file system. pathconf gives
        // -1 on an error or where there is no limit, and then no length could be called too long.
        const long limit = ::pathconf(folder.path().constData(), _PC_NAME_MAX);
        QVERIFY(limit > 0 && limit < 4000);
        LinuxFileOperations files(features);
        // One byte past the limit: where it is 255, a name of 256 bytes fails and one of 255 is
        // copied.
        QCOMPARE(files.copyFile({folder.path(), "a"}, QByteArray(limit + 1, 'n')),
                 CopyResult::Failed);
        QCOMPARE(folder.names(), std::vector<QByteArray>{"a"});
        // A name of exactly the limit must work, so the temporary's name cannot be the
        // destination's with something added.
        QCOMPARE(files.copyFile({folder.path(), "a"}, QByteArray(limit, 'n')), CopyResult::Copied);
    }

    void ownTemporaryNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("own");
        // Ties the two functions together: whatever ownTemporaryName() builds from a process id
        // and a counter, isOwnTemporaryName() must recognise.
        QTest::newRow("made by this program")
            << tavrel::platform::ownTemporaryName(4242, 17) << true;
        // "Own" means the program's pattern, not this process: the leftovers of earlier runs carry
        // other ids.
        QTest::newRow("another process") << QByteArray(".tavrel-copy-1-1") << true;
        // The pattern has to start the name. A file that merely contains it may hold a user's
        // data.
        QTest::newRow("renamed by a batch") << QByteArray("MPQ000.tavrel-copy-12-3") << false;
        QTest::newRow("no counter") << QByteArray(".tavrel-copy-12") << false;
        QTest::newRow("empty counter") << QByteArray(".tavrel-copy-12-") << false;
        QTest::newRow("letters") << QByteArray(".tavrel-copy-12-3a") << false;
        QTest::newRow("process 0") << QByteArray(".tavrel-copy-0-3") << false;
        // Only the plain form of a number counts, so "012" is not taken for process 12. The check
        // leans towards false because a stale file whose name passes it gets deleted.
        QTest::newRow("leading zero") << QByteArray(".tavrel-copy-012-3") << false;
        QTest::newRow("user's look-alike") << QByteArray(".tavrel-copy-notes") << false;
    }
    void ownTemporaryNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, own);
        QCOMPARE(tavrel::platform::isOwnTemporaryName(name), own);
    }

    // The temporaries of a process that no longer runs go with the first copy into the
    // folder; those of running processes, look-alikes and other kinds of entry stay.
    void copyRemovesStaleTemporaries()
    {
        // Gives a process id that was real and has ended. The child leaves through _exit, so it
        // runs none of the parent's exit handlers and flushes none of its buffered output.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        QVERIFY(child > 0);
        // Until it is waited for, an ended child stays as a zombie and its id still counts as
        // existing. Only after this does the process look gone.
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        const QByteArray stale = tavrel::platform::ownTemporaryName(child, 1);
        // Carries a stale name but is a folder, and so must stay.
        const QByteArray staleFolder = tavrel::platform::ownTemporaryName(child, 2);
        // This process's own id, which is certainly running while the test is, so the file has to
        // be left alone.
        const QByteArray running = tavrel::platform::ownTemporaryName(::getpid(), 999);
        TempFolder folder;
        QVERIFY(folder.addFile("a", "data"));
        QVERIFY(folder.addFile(stale, "half"));
        QVERIFY(folder.addFolder(staleFolder));
        QVERIFY(folder.addFile(running, "busy"));
        QVERIFY(folder.addFile(".tavrel-copy-notes", "user's"));
        LinuxFileOperations files;
        // Renaming comes first, while the stale file is still there, to show that only copying
        // clears it away.
        QVERIFY(files.renameFile({folder.path(), "a"}, "b"));
        QVERIFY(folder.content(stale) == "half"); // renames leave them alone
        QCOMPARE(files.copyFile({folder.path(), "b"}, "MPQ000"), CopyResult::Copied);
        std::vector<QByteArray> kept{".tavrel-copy-notes", running, staleFolder, "MPQ000", "b"};
        // Sorted at run time because the order of the two temporary names depends on the digits of
        // the process ids.
        std::sort(kept.begin(), kept.end());
        QCOMPARE(folder.names(), kept);
    }
};

QTEST_GUILESS_MAIN(TestFileOperations)
#include "tst_file_operations.moc"
