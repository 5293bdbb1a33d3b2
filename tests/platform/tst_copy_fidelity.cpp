// What a copy takes over besides its bytes: the holes of a sparse file, the extended
// attributes and the POSIX ACL, and never a wider access than the source's when the
// ACL cannot be kept.
#include "platform/files/extended_attributes.h"
#include "platform/files/linux_file_operations.h"
#include "temp_folder.h"

#include <QTest>
#include <cstdint>
#include <sys/stat.h>
#include <sys/xattr.h>

using tavrel::platform::CopyResult;
using tavrel::platform::LinuxFileOperations;
using tavrel::platform::modeWithoutAcl;

namespace {

// The numbers are the kernel's own tag values, which acl() writes as they stand. Only User and
// Group entries name someone by id; the other four speak for the file's owner, its group, the mask
// and the rest.
enum Tag : uint16_t {
    UserObj = 0x01,
    User = 0x02,
    GroupObj = 0x04,
    Group = 0x08,
    Mask = 0x10,
    Other = 0x20,
};

struct AclEntry {
    uint16_t tag;
    uint16_t perm;
    // The kernel's "no id" value. It has to be exactly this for entries that name nobody, since
    // the tests compare kNamedUserAcl byte for byte with what the kernel hands back.
    uint32_t id = 0xffffffff;
};

// The xattr is little-endian on every machine, so the bytes are taken out by shifting, lowest
// first, and not copied from memory. The id 54321 is 0xd431 and becomes 31 d4 00 00.
void appendLittleEndian(QByteArray& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// An ACL in the kernel's xattr form.
QByteArray acl(std::initializer_list<AclEntry> entries)
{
    QByteArray out;
    // Format version 2 in four bytes comes first, then eight bytes per entry, so the five entries
    // of kNamedUserAcl take 4 + 5 * 8 = 44 bytes. Nothing is sorted here: list the entries in
    // rising tag order, with a Mask whenever a User or Group is among them, or the kernel refuses
    // the ACL.
    appendLittleEndian(out, 2, 4);
    for (const AclEntry& e : entries) {
        appendLittleEndian(out, e.tag, 2);
        appendLittleEndian(out, e.perm, 2);
        appendLittleEndian(out, e.id, 4);
    }
    return out;
}

// Gives an empty array when the attribute is missing, cannot be read or is longer than 4096 bytes.
// Comparing with QByteArray() is therefore how the tests ask for "no ACL".
QByteArray attribute(const QByteArray& path, const char* name)
{
    char value[4096];
    const ssize_t size = ::lgetxattr(path.constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, size);
}

// Flags of 0 create the attribute or replace it. The result is returned, not checked, so that a
// test can skip where the file system refuses attributes.
bool setAttribute(const QByteArray& path, const char* name, const QByteArray& value)
{
    return ::lsetxattr(path.constData(), name, value.constData(), value.size(), 0) == 0;
}

// Owner rw, a named user rw, the owning group r, mask rw, others nothing: the mode's
// group bits show the mask (rw) though the owning group may only read.
const QByteArray kNamedUserAcl =
    acl({{UserObj, 6}, {User, 6, 54321}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});

struct stat statOf(const QByteArray& path)
{
    // Zeroed first, so a failed lstat reads as mode 0 and size 0, not as leftover stack bytes.
    struct stat st {};
    ::lstat(path.constData(), &st);
    return st;
}

} // namespace

// The tests share no state: each works in a TempFolder of its own and copies within that folder.
class TestCopyFidelity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A file of 256 MiB that holds 8 KiB of data: the copy has the same bytes and
    // takes no more room than the source.
    void sparseFileKeepsItsHoles()
    {
        TempFolder folder;
        const QByteArray source = folder.pathOf("sparse");
        const off_t size = off_t{256} << 20;
        const int fd = ::open(source.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray head(4096, 'h'), middle(4096, 'm');
        QCOMPARE(::pwrite(fd, head.constData(), head.size(), 0), ssize_t(head.size()));
        // Writing at 100 MiB, far past the 4 KiB end, leaves a hole between the two blocks.
        QCOMPARE(::pwrite(fd, middle.constData(), middle.size(), off_t{100} << 20),
                 ssize_t(middle.size()));
        // Growing the file by ftruncate writes no data, so the stretch after the middle block is a
        // hole too. The fsync makes the file system allocate what was written before st_blocks is
        // read.
        QCOMPARE(::ftruncate(fd, size), 0);
        ::fsync(fd);
        ::close(fd);
        const struct stat original = statOf(source);
        // st_blocks counts units of 512 bytes whatever the block size. The data needs 16 of them;
        // the 1 MiB limit leaves room for bookkeeping, while filled holes would show about 256
        // MiB.
        if (original.st_blocks * 512 > off_t{1} << 20)
            QSKIP("the temporary folder's file system does not keep holes");

        LinuxFileOperations files;
        QCOMPARE(files.copyFile({folder.path(), "sparse"}, "MPQ000"), CopyResult::Copied);
        const struct stat copy = statOf(folder.pathOf("MPQ000"));
        QCOMPARE(copy.st_size, size);
        QVERIFY2(copy.st_blocks <= original.st_blocks,
                 qPrintable(QStringLiteral("copy takes %1 blocks, source %2")
                                .arg(copy.st_blocks)
                                .arg(original.st_blocks)));
        const int in = ::open(folder.pathOf("MPQ000").constData(), O_RDONLY);
        QVERIFY(in >= 0);
        QByteArray read(4096, '\0');
        const auto at = [&](off_t offset) {
            // Overwrites the last result, so zeros must come from the file and not from an earlier
            // read. A short read returns an empty array, which equals none of the expected blocks.
            read.fill('x');
            return ::pread(in, read.data(), read.size(), offset) == read.size() ? read
                                                                                : QByteArray();
        };
        QCOMPARE(at(0), head);
        QCOMPARE(at(off_t{100} << 20), middle);
        // 50 MiB lies in the hole between the two blocks, and the last 4 KiB in the hole at the
        // end. Both must read as zeros.
        QCOMPARE(at(off_t{50} << 20), QByteArray(4096, '\0'));
        QCOMPARE(at(size - 4096), QByteArray(4096, '\0'));
        ::close(in);
    }

    void extendedAttributesAndAclRoundTrip()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a", "data", 0660));
        const QByteArray source = folder.pathOf("a");
        if (!setAttribute(source, "user.origin", "camera 7"))
            QSKIP("the temporary folder's file system keeps no user attributes");
        if (!setAttribute(source, tavrel::platform::kAccessAclName, kNamedUserAcl))
            QSKIP("the temporary folder's file system keeps no ACLs");
        // Read only after the ACL is set, because setting an access ACL rewrites the mode: the
        // group bits become the mask.
        const mode_t mode = statOf(source).st_mode & 07777;

        LinuxFileOperations files;
        QCOMPARE(files.copyFile({folder.path(), "a"}, "MPQ000"), CopyResult::Copied);
        const QByteArray copy = folder.pathOf("MPQ000");
        QCOMPARE(attribute(copy, "user.origin"), QByteArray("camera 7"));
        QCOMPARE(attribute(copy, tavrel::platform::kAccessAclName), kNamedUserAcl);
        QCOMPARE(statOf(copy).st_mode & 07777, mode);
        QCOMPARE(folder.content("MPQ000"), QByteArray("data"));
    }

    // A folder's default ACL is not laid on a copy whose source has no ACL.
    void copyTakesNoAclFromTheFolder()
    {
        TempFolder folder;
        const QByteArray defaultAcl =
            acl({{UserObj, 7}, {User, 7, 54321}, {GroupObj, 7}, {Mask, 7}, {Other, 7}});
        // Must come before the file is added, since a default ACL is inherited only at creation.
        // The copy is created in this folder too and meets the same default.
        if (!setAttribute(folder.path(), "system.posix_acl_default", defaultAcl))
            QSKIP("the temporary folder's file system keeps no ACLs");
        QVERIFY(folder.addFile("a", "data", 0600));
        ::lremovexattr(folder.pathOf("a").constData(), tavrel::platform::kAccessAclName);
        // Runs after the inherited ACL is gone. While a file has an ACL with a mask, chmod's group
        // bits change the mask and not the owning group's entry.
        QCOMPARE(::chmod(folder.pathOf("a").constData(), 0600), 0);

        LinuxFileOperations files;
        QCOMPARE(files.copyFile({folder.path(), "a"}, "MPQ000"), CopyResult::Copied);
        QCOMPARE(attribute(folder.pathOf("MPQ000"), tavrel::platform::kAccessAclName),
                 QByteArray());
        QCOMPARE(folder.mode("MPQ000"), mode_t(0600));
    }

    // Where the ACL cannot be set, the mask must not turn into a real group permission.
    void refusedAclNarrowsTheMode()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a", "data", 0660));
        if (!setAttribute(folder.pathOf("a"), tavrel::platform::kAccessAclName, kNamedUserAcl))
            QSKIP("the temporary folder's file system keeps no ACLs");
        LinuxFileOperations::Features features;
        // Takes the path for a file system without ACLs, though this one was just seen to keep
        // them.
        features.accessControlLists = false;
        LinuxFileOperations files(features);
        QCOMPARE(files.copyFile({folder.path(), "a"}, "MPQ000"), CopyResult::Copied);
        QCOMPARE(attribute(folder.pathOf("MPQ000"), tavrel::platform::kAccessAclName),
                 QByteArray());
        // The owning group's 4 under the mask 6 leaves 4, so 0660 becomes 0640. Keeping 0660 would
        // let the owning group write.
        QCOMPARE(folder.mode("MPQ000"), mode_t(0640));
    }

    void narrowedMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("acl");
        QTest::addColumn<int>("narrowed");
        QTest::newRow("minimal ACL keeps the mode")
            << 0754 << acl({{UserObj, 7}, {GroupObj, 5}, {Other, 4}}) << 0754;
        // The owning group has 0, and 0 under the mask 7 stays 0. The 7 in 0670 was only the mask.
        QTest::newRow("mask wider than the owning group")
            << 0670 << acl({{UserObj, 6}, {User, 7, 1000}, {GroupObj, 0}, {Mask, 7}, {Other, 0}})
            << 0600;
        // The group's 6 under the mask 4 gives 4. Taking the entry without the mask would widen
        // 0644 to 0664.
        QTest::newRow("mask narrower than the owning group")
            << 0644 << acl({{UserObj, 6}, {GroupObj, 6}, {Group, 6, 100}, {Mask, 4}, {Other, 4}})
            << 0644;
        // A named user denied what others may do would gain it as one of the others.
        QTest::newRow("named user denied")
            << 0644 << acl({{UserObj, 6}, {User, 0, 1000}, {GroupObj, 4}, {Mask, 4}, {Other, 4}})
            << 0600;
        // The named group's 4 caps the others' 6 at 4, but the owning group keeps its 6. In the
        // row above, the named user's 0 takes the group bits as well: a user entry outranks group
        // entries, so that user might otherwise gain access as a member of the owning group.
        QTest::newRow("named group with less than others")
            << 0666 << acl({{UserObj, 6}, {GroupObj, 6}, {Group, 4, 100}, {Mask, 6}, {Other, 6}})
            << 0664;
        // A valid version followed by one stray byte, too short for an entry. With no readable
        // entries only the owner's bits are kept. The length is passed because the literal
        // contains NULs.
        QTest::newRow("unreadable ACL") << 0777 << QByteArray("\x02\0\0\0\x01", 5) << 0700;
        QTest::newRow("unknown version") << 0777 << QByteArray(4, '\x09') << 0700;
    }
    void narrowedMode()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, acl);
        QFETCH(int, narrowed);
        // The casts bring both sides to int, the type of the column, as QCOMPARE needs.
        QCOMPARE(int(modeWithoutAcl(mode_t(mode), acl)), narrowed);
    }
};

QTEST_GUILESS_MAIN(TestCopyFidelity)
#include "tst_copy_fidelity.moc"
