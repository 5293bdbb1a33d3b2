// The preview shows exactly what the batch then does: for a table of folders, the
// preview's report and the simulated folder equal the real batch's report and folder.
#include "batch_fixture.h"
#include "engine/name_scheme.h"
#include "engine/preview.h"
#include "engine/rename_batch.h"
#include "engine/simulated_folder.h"
#include "platform/files/linux_file_operations.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::LinuxFileOperations;
using Names = std::vector<QByteArray>;

namespace {

// An entry of the folder besides the listed files: "file:NAME", ".", "dir:NAME",
// "link:NAME>TARGET".
struct Case {
    // Names in the request, in batch order. "gone.txt" and names beginning with 'l' are not
    // created as files, so a link row must add its links through extras.
    Names listed = {};
    QStringList extras = {};
    QString start = u"000"_s;
    QString code = u"MPQ"_s;
    bool custom = false;
    QString extension = {};
    bool copy = false;
    // Applies to the listed files only, not to the extras.
    mode_t mode = 0644;
    bool overflow = false; // every name from number 99991 on is taken
    bool readOnlyMount = false;
};

} // namespace

// Must stand at global scope, outside the unnamed namespace; it lets QTest carry a Case in a data
// column.
Q_DECLARE_METATYPE(Case)

namespace {

bool addExtra(const TempFolder& folder, const QString& extra)
{
    const QByteArray described = extra.toUtf8();
    const qsizetype colon = described.indexOf(':');
    const QByteArray kind = described.left(colon), rest = described.mid(colon + 1);
    if (kind == "file")
        return folder.addFile(rest, "extra " + rest);
    if (kind == "dir")
        return folder.addFolder(rest);
    const qsizetype arrow = rest.indexOf('>');
    return folder.addSymlink(rest.left(arrow), rest.mid(arrow + 1));
}

// What the comparison looks at for each file.
QByteArray describe(const BatchReport& report)
{
    // Enums go in as plain numbers, so a mismatch prints as readable text. The remembered bits are
    // not part of it and are compared separately.
    QByteArray text = "end " + QByteArray::number(int(report.end)) + '\n';
    for (const FileReport& file : report.files) {
        text += file.oldName + " -> " + file.newName + " outcome " +
                QByteArray::number(int(file.outcome)) + " error " + QByteArray::number(file.error) +
                " taken " + QByteArray::number(file.takenNumbers) + '\n';
    }
    return text;
}

} // namespace

// Each row goes through three runs on the same request: the batch on a simulated folder,
// previewBatch, and the batch on the real folder. The real run comes last because it changes the
// files the others start from.
class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_mountsRefused = enterPrivateMountNamespace(); }

    void previewEqualsTheBatch_data()
    {
        QTest::addColumn<Case>("c");
        const Names three{"a.txt", "b.txt", "c.txt"};
        QTest::newRow("free names") << Case{.listed = three};
        // a.txt becomes MPQ001.txt; b.txt finds 002 taken and becomes MPQ003.txt; c.txt becomes
        // MPQ004.txt.
        QTest::newRow("normal file takes a name")
            << Case{.listed = three, .extras = {u"file:MPQ000.txt"_s, u"file:MPQ002.txt"_s}};
        QTest::newRow("hidden file holds a name")
            << Case{.listed = three, .extras = {u"file:.M000.txt"_s}, .code = u".M"_s};
        QTest::newRow("folder, link and dangling link hold names") << Case{
            .listed = three,
            .extras = {u"dir:MPQ000.txt"_s, u"link:MPQ001.txt>a.txt"_s, u"link:MPQ002.txt>none"_s}};
        QTest::newRow("short name already there")
            << Case{.listed = {"a", "b"}, .extras = {u"file:0"_s}, .start = u"0"_s, .code = {}};
        QTest::newRow("counter widens")
            << Case{.listed = three,
                    .extras = {u"file:MPQ98.txt"_s, u"file:MPQ99.txt"_s},
                    .start = u"97"_s};
        // In copy mode a name held by anything is taken, so the copies start at MPQ003.txt.
        QTest::newRow("copy mode with taken names of every kind") << Case{
            .listed = three,
            .extras = {u"file:MPQ000.txt"_s, u"dir:MPQ001.txt"_s, u"link:MPQ002.txt>none"_s},
            .copy = true};
        QTest::newRow("custom extension") << Case{.listed = three,
                                                  .extras = {u"file:MPQ001.doc"_s},
                                                  .custom = true,
                                                  .extension = u"doc"_s};
        QTest::newRow("empty custom extension") << Case{.listed = three, .custom = true};
        QTest::newRow("read-only files")
            << Case{.listed = three, .extras = {u"file:MPQ000.txt"_s}, .mode = 0444};
        QTest::newRow("names that are not UTF-8")
            << Case{.listed = {"caf\xe9.txt", "x.\xff\xfe"}, .extras = {u"file:MPQ000.txt"_s}};
        QTest::newRow("listed links, one dangling, copied")
            << Case{.listed = {"a.txt", "l1.txt", "l2.txt"},
                    .extras = {u"link:l1.txt>a.txt"_s, u"link:l2.txt>none"_s},
                    .copy = true};
        QTest::newRow("listed link that leads to itself, copied") << Case{
            .listed = {"a.txt", "l1.txt"}, .extras = {u"link:l1.txt>l1.txt"_s}, .copy = true};
        QTest::newRow("listed file gone") << Case{.listed = {"a.txt", "gone.txt", "c.txt"}};
        // MPQ000.txt keeps its name. a.txt skips 001 and also 002, still held by a listed file,
        // and becomes MPQ003.txt; the counter then gives the last file MPQ004.txt.
        QTest::newRow("files that have their new names already") << Case{
            .listed = {"MPQ000.txt", "a.txt", "MPQ002.txt"}, .extras = {u"file:MPQ001.txt"_s}};
        QTest::newRow("copies of files that have their new names already")
            << Case{.listed = {"MPQ000.txt", "a.txt"}, .copy = true};
        // 260 characters exceed the 255 bytes Linux file systems commonly allow for a name.
        QTest::newRow("name too long") << Case{.listed = three, .code = QString(260, u'x')};
        // Three files from 8 would run past the single digit, so the batch is refused before it
        // touches a file.
        QTest::newRow("capacity refusal") << Case{.listed = three, .start = u"8"_s};
        QTest::newRow("overflow stop")
            << Case{.listed = three, .start = u"99990"_s, .overflow = true};
        QTest::newRow("read-only mount") << Case{.listed = three, .readOnlyMount = true};
        // A dangling link to the first copy's name, listed after more files than a group
        // of copies holds: a copy of an earlier group gives it its target.
        Names many;
        // Gives f0000.txt to f1030.txt; f0000.txt is the one copied to MPQ0000.txt, which the link
        // points to.
        for (int i = 0; i < 1031; ++i)
            many.push_back("f" + QByteArray::number(i).rightJustified(4, '0') + ".txt");
        many.push_back("lzzz.txt");
        QTest::newRow("copies across groups, a link to the first copy's name")
            << Case{.listed = many,
                    .extras = {u"link:lzzz.txt>MPQ0000.txt"_s},
                    .start = u"0000"_s,
                    .copy = true};
    }
    void previewEqualsTheBatch()
    {
        QFETCH(Case, c);
        if (c.readOnlyMount && !m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a read-only mount: "_s + m_mountsRefused));
        TempFolder folder;
        for (const QByteArray& name : c.listed) {
            if (name != "gone.txt" && !name.startsWith('l'))
                QVERIFY(folder.addFile(name, "content of " + name, c.mode));
        }
        for (const QString& extra : c.extras)
            QVERIFY(addExtra(folder, extra));
        QByteArray path = folder.path();
        std::optional<ScratchMount> readOnly;
        // The folder is bound onto its own subfolder, so the batch sees the same files through a
        // path that can be made read-only while folder.path() stays writable.
        if (c.readOnlyMount) {
            QVERIFY(folder.addFolder("view"));
            path = folder.pathOf("view");
            readOnly.emplace(folder.path(), path, nullptr, QByteArray(), MS_BIND);
            QVERIFY2(readOnly->isMounted(), qPrintable(readOnly->errorString()));
            // A bind mount ignores the read-only flag when first made, so a second remount call
            // has to set it.
            QVERIFY(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                            nullptr) == 0);
        }
        BatchRequest request;
        request.start = startAt(c.start);
        request.initialCode = c.code;
        request.customExtensionChosen = c.custom;
        request.customExtension = c.extension;
        request.copyMode = c.copy;
        request.folder = path;
        request.names = c.listed;
        // For "MPQ99991.txt" the digits between position 3 and the dot give 99991, which is taken;
        // 99990 stays free for the first file. Rows without overflow take no extra names.
        const auto taken = [&c](const QByteArray& name) {
            return c.overflow && name.startsWith("MPQ") &&
                   name.mid(3, name.indexOf('.') - 3).toInt() > 99990;
        };

        // Must be taken before the real batch, which alters the folder it describes.
        const auto snapshot = tavrel::platform::takeFolderSnapshot(path);
        QVERIFY(snapshot);
        LinuxFileOperations reader;
        SimulatedFolder simulated(*snapshot, reader);
        FaultyFiles simulatedWithFaults(simulated);
        simulatedWithFaults.nameTaken = taken;
        const BatchReport expected = runRenameBatch(request, simulatedWithFaults);
        const Preview preview = previewBatch(request, *snapshot, reader);

        LinuxFileOperations real;
        // The same predicate wraps both folders, so the simulated and real runs meet the same
        // taken names.
        FaultyFiles realWithFaults(real);
        realWithFaults.nameTaken = taken;
        const BatchReport actual = runRenameBatch(request, realWithFaults);

        QCOMPARE(describe(expected), describe(actual));
        // previewBatch gets the snapshot and the plain reader, without the taken-name predicate,
        // so on the overflow row it would see free names where the batch sees none.
        if (!c.overflow)
            QCOMPARE(describe(preview.report), describe(actual));
        QCOMPARE(expected.rememberedBits, actual.rememberedBits);
        Names simulatedNames = simulated.names();
        // Sorted so that only the set of names counts, not the order the simulation holds them in.
        std::sort(simulatedNames.begin(), simulatedNames.end());
        QCOMPARE(simulatedNames, folder.names());
    }

private:
    // Empty when the private mount namespace was entered, otherwise the reason shown when the
    // read-only row is skipped.
    QString m_mountsRefused;
};

QTEST_GUILESS_MAIN(TestPreview)
#include "tst_preview.moc"
