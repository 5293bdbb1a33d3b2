// Taking a batch back from its journal, on real folders: after a whole batch, after a
// batch killed half-way, and when other files got in the way meanwhile.
#include "batch_fixture.h"
#include "engine/batch_session.h"
#include "engine/folder_listing.h"
#include "engine/journal_store.h"
#include "engine/rename_batch.h"
#include "engine/undo_batch.h"
#include "engine/undo_journal.h"
#include "killed_child.h"
#include "loop_file_system.h"
#include "platform/files/journal_file.h"
#include "platform/files/linux_file_operations.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::FileOperations;
using tavrel::platform::LinuxFileOperations;
using namespace tavrel::texts;
using Names = std::vector<QByteArray>;

namespace {

// Everything undo must give back: names, contents, modes and modification times.
QByteArray folderState(const TempFolder& folder)
{
    QByteArray state;
    for (const QByteArray& name : folder.names()) {
        struct stat st {};
        ::lstat(folder.pathOf(name).constData(), &st);
        state += name + ' ' + QByteArray::number(st.st_mode, 8) + ' ' +
                 QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                 QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' + folder.content(name) + '\n';
    }
    return state;
}

// A folder of files with different modes, times and contents, and, unless asked not
// to, a name that is taken.
void fillFolder(const TempFolder& folder, bool withTakenName = true)
{
    const QList<std::pair<QByteArray, mode_t>> files{
        {"a.txt", 0644}, {"b.txt", 0444}, {"c.txt", 0600}, {"d.txt", 0640}, {"e.txt", 0644}};
    qint64 when = 1000000000;
    for (const auto& [name, mode] : files) {
        QVERIFY(folder.addFile(name, "content of " + name, mode));
        const timespec times[2] = {{when, 123}, {when, 456}};
        QCOMPARE(::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0), 0);
        when += 1000;
    }
    if (withTakenName)
        QVERIFY(folder.addFile("MPQ001.txt", "taken"));
}

BatchRequest requestFor(const TempFolder& folder, bool copy)
{
    BatchRequest request;
    request.start = startAt(u"000");
    request.initialCode = u"MPQ"_s;
    request.copyMode = copy;
    request.folder = folder.path();
    request.names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    return request;
}

// The five files' request with their inodes as the folder's read gives them, as the
// window's list hands them on.
BatchRequest requestFromTheRead(const TempFolder& folder)
{
    BatchRequest request = requestFor(folder, false);
    request.names.clear();
    if (const auto listing = FolderListing::read(folder.path())) {
        for (const quint32 position : listing->matching(FilePattern(u"*.txt"_s))) {
            request.names.push_back(listing->fileName(position).bytes);
            request.inodes.push_back(listing->fileInode(position));
        }
    }
    return request;
}

// Another program's save of the file: a new file written beside it and renamed over it.
bool saveAnew(const TempFolder& folder, const QByteArray& name, const QByteArray& content)
{
    return folder.addFile(name + ".saving", content) &&
           ::rename(folder.pathOf(name + ".saving").constData(), folder.pathOf(name).constData()) ==
               0;
}

// Runs the batch with its journal in the store, through the session as the window does.
BatchReport runJournalled(const JournalStore& store, const BatchRequest& request,
                          tavrel::platform::FileOperations& files)
{
    const BatchSession session(store);
    PreparedBatch batch = session.prepare(request);
    return session.run(batch, files);
}

std::vector<UndoResult> undoLatest(const JournalStore& store, const QByteArray& folder)
{
    const BatchSession session(store);
    const std::optional<UndoTask> task = session.prepareUndo(folder);
    return task ? session.undo(*task).results : std::vector<UndoResult>{};
}

// A store, and a folder of the five files (no name taken) that a rename or a copy batch
// went through as the window runs it, with the folder's state before it.
struct BatchMade {
    explicit BatchMade(bool copy)
    {
        fillFolder(folder, false);
        before = folderState(folder);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, copy), files);
    }
    TempFolder state, folder;
    const JournalStore store{state.path() + "/tavrel"};
    QByteArray before;
};

// Each undo is tried on a rename batch and on a copy batch.
void addBatchModes()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("rename batch") << false;
    QTest::newRow("copy batch") << true;
}

// And each with every name free, as with a name taken that shifts the numbers of the rest.
void addBatchModesWithTakenName()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("taken");
    QTest::newRow("rename batch") << false << false;
    QTest::newRow("rename batch, a name taken") << false << true;
    QTest::newRow("copy batch") << true << false;
    QTest::newRow("copy batch, a name taken") << true << true;
}

// Writes a byte over the file's first one and puts its modification time back; true
// once its change time differs from the one recorded.
bool editKeepingSizeAndTime(const QByteArray& path, const tavrel::platform::FileIdentity& made,
                            struct stat& st)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::pwrite(fd, "C", 1, 0) == 1;
    if (fd >= 0)
        ::close(fd);
    const timespec times[2] = {{0, UTIME_OMIT}, {made.modified.seconds, made.modified.nanoseconds}};
    return written && ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0 &&
           ::stat(path.constData(), &st) == 0 && made.changed &&
           (st.st_ctim.tv_sec != made.changed->seconds ||
            st.st_ctim.tv_nsec != made.changed->nanoseconds);
}

// The journals in the store, without the store's own lock file nor a journal set aside.
std::vector<QByteArray> journalsIn(const JournalStore& store)
{
    std::vector<QByteArray> names = TempFolder::namesIn(store.folder());
    std::erase_if(names, [](const QByteArray& name) {
        return !name.startsWith("lote-") || !name.endsWith(".journal");
    });
    return names;
}

// Stops the work once it has done this many files.
class StopAfter final : public BatchControl {
public:
    explicit StopAfter(int files) : m_files(files) {}
    bool cancelRequested() override { return m_done >= m_files; }
    void progressed(const BatchProgress& progress) override { m_done = progress.filesDone; }

private:
    int m_files;
    int m_done = 0;
};

// A journal as a batch of an earlier version named it, by the time of its batch in
// milliseconds, for another folder.
void addEarlierJournal(const JournalStore& store, qint64 milliseconds, int count)
{
    QVERIFY(tavrel::platform::makeFolderPath(store.folder()) == 0);
    const QByteArray name = "lote-" + QByteArray::number(milliseconds).rightJustified(16, '0') +
                            '-' + QByteArray::number(count).rightJustified(6, '0') + "-1.journal";
    QFile file(QString::fromLocal8Bit(store.folder() + '/' + name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("tavrel-journal 1\nfolder L2Vsc2V3aGVyZQ==\nfolder-id 1 2\nmode rename\n"
               "intent 0 YQ== Yg==\nrenamed 0\nend\n");
}

// The clock the kernel stamps birth times with.
tavrel::platform::FileTime coarseNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return {qint64(now.tv_sec), qint64(now.tv_nsec)};
}

std::vector<UndoOutcome> outcomesOf(const std::vector<UndoResult>& results)
{
    std::vector<UndoOutcome> outcomes;
    for (const UndoResult& result : results)
        outcomes.push_back(result.outcome);
    return outcomes;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_mountsRefused = enterPrivateMountNamespace(); }

    void undoGivesBackTheFolder_data() { addBatchModesWithTakenName(); }
    void undoGivesBackTheFolder()
    {
        QFETCH(bool, copy);
        QFETCH(bool, taken);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, taken);
        const QByteArray before = folderState(folder);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, copy), files);
        QVERIFY(folderState(folder) != before);

        const BatchSession session(store);
        std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        const UndoPlan& plan = task->plan;
        QCOMPARE(plan.steps.size(), size_t{5});
        QCOMPARE(plan.steps.front().oldName, QByteArray("e.txt")); // newest first
        QCOMPARE(undoQuestion(plan),
                 copy ? QString::fromUtf8("Desfazer o último lote nesta pasta? 5 cópias são "
                                          "apagadas.")
                      : QString::fromUtf8("Desfazer o último lote nesta pasta? 5 arquivos voltam "
                                          "ao nome antigo."));
        const UndoReport report = session.undo(*task);
        task.reset();
        QCOMPARE(outcomesOf(report.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(report.journalError, 0);
        QVERIFY(!undoEndReport(report));
        QCOMPARE(folderState(folder), before);

        // Undone once, the batch cannot be undone again.
        QVERIFY(!session.hasUndoableBatch(folder.path()));
        QVERIFY(!session.prepareUndo(folder.path()));
        QVERIFY(journalsIn(store).empty());
    }

    // An undo that brought every step back but cannot remove the journal says so: the
    // journal would offer the batch again.
    void undoTellsAJournalItCouldNotRemove()
    {
        const BatchMade made(false);
        const auto& [state, folder, store, before] = made;
        const BatchSession session(store);
        const std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        // A folder stands where the journal was: it cannot be removed as a file.
        const QByteArray journal = task->stored.path;
        QCOMPARE(::rename(journal.constData(), (journal + ".away").constData()), 0);
        QCOMPARE(::mkdir(journal.constData(), 0700), 0);
        QVERIFY(QFile(QString::fromLocal8Bit(journal + "/inside")).open(QIODevice::WriteOnly));

        const UndoReport report = session.undo(*task);
        QCOMPARE(outcomesOf(report.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(report.stepsLeft, size_t{0});
        QCOMPARE(report.journalError, EISDIR);
        QCOMPARE(folderState(folder), before);
        const auto message = undoEndReport(report);
        QVERIFY(message && message->failed);
        QCOMPARE(message->text, QString::fromUtf8("Não foi possível apagar o registro do lote "
                                                  "desfeito: é uma pasta."));
    }

    // Killed right after an operation, before the journal confirmed it: the folder shows
    // what was done, and undo still gives the folder back.
    void undoAfterTheProgramWasKilled_data() { addBatchModesWithTakenName(); }
    void undoAfterTheProgramWasKilled()
    {
        QFETCH(bool, copy);
        QFETCH(bool, taken);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, taken);
        const QByteArray before = folderState(folder);
        // Right after the third operation, before the journal confirms it.
        QVERIFY(runChildAndKillAt([&](const std::function<void()>& killHere) {
            LinuxFileOperations real;
            FaultyFiles files(real);
            int operations = 0; // a taken name's attempt counts too
            files.afterOperation = [&](const QByteArray&) {
                if (++operations == 3)
                    killHere();
            };
            runJournalled(store, requestFor(folder, copy), files);
        }));
        QVERIFY(folderState(folder) != before);

        const auto results = undoLatest(store, folder.path());
        // Three operations, or two and the attempt on b.txt's taken first name; those the
        // journal did not confirm yet are found done in the folder.
        QCOMPARE(outcomesOf(results), std::vector<UndoOutcome>(taken ? 2 : 3, UndoOutcome::Undone));
        QCOMPARE(folderState(folder), before);
    }

    // A batch that renumbers files which already carry the code gives each file the name
    // the file before it just left. Killed before the journal confirmed anything, every
    // step it made is found made and taken back, newest first.
    void undoAfterAKilledRenumbering()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        BatchRequest request;
        request.start = startAt(u"00000");
        request.initialCode = u"MPQ"_s;
        request.folder = folder.path();
        for (int i = 1; i <= 50; ++i) {
            const QByteArray name = "MPQ" + QByteArray::number(i).rightJustified(5, '0') + ".jpg";
            QVERIFY(folder.addFile(name, name));
            request.names.push_back(name);
        }
        const QByteArray before = folderState(folder);
        QVERIFY(runChildAndKillAt([&](const std::function<void()>& killHere) {
            LinuxFileOperations real;
            FaultyFiles files(real);
            int operations = 0;
            files.afterOperation = [&](const QByteArray&) {
                if (++operations == 30)
                    killHere();
            };
            runJournalled(store, request, files);
        }));
        QVERIFY(folder.content("MPQ00029.jpg") == "MPQ00030.jpg");

        const auto results = undoLatest(store, folder.path());
        QCOMPARE(outcomesOf(results), std::vector<UndoOutcome>(30, UndoOutcome::Undone));
        QCOMPARE(folderState(folder), before);
    }

    // A copy edited in place, its size kept and its modification time put back, is no
    // longer the batch's copy, and neither is a file saved under its name while the undo
    // runs: both stay.
    void copyUndoKeepsAnEditedOrReplacedCopy()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, false);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, true), files);
        const std::optional<StoredJournal> stored = store.latestFor(folder.path());
        QVERIFY(stored);
        const tavrel::platform::FileIdentity made = *stored->journal.steps.at(0).copy;

        // MPQ000.txt edited in place until its change time moved (a clock tick may pass).
        struct stat st {};
        QTRY_VERIFY_WITH_TIMEOUT(editKeepingSizeAndTime(folder.pathOf("MPQ000.txt"), made, st),
                                 5000);
        QCOMPARE(st.st_size, made.size);

        // MPQ001.txt replaced by another program's save just before the undo moves it.
        LinuxFileOperations real;
        FaultyFiles undoFiles(real);
        undoFiles.beforeOperation = [&](const QByteArray& name) {
            if (name != "MPQ001.txt")
                return;
            undoFiles.beforeOperation = nullptr;
            QVERIFY(saveAnew(folder, "MPQ001.txt", "another save"));
        };
        const auto results = undoBatch(planUndo(stored->journal, undoFiles), undoFiles);
        const auto outcomes = outcomesOf(results);
        QCOMPARE(outcomes, (std::vector<UndoOutcome>{UndoOutcome::Undone, UndoOutcome::Undone,
                                                     UndoOutcome::Undone, UndoOutcome::Changed,
                                                     UndoOutcome::Changed}));
        QCOMPARE(folder.content("MPQ000.txt"), QByteArray("Content of a.txt"));
        QCOMPARE(folder.content("MPQ001.txt"), QByteArray("another save"));
        QCOMPARE(folder.names(),
                 (Names{"MPQ000.txt", "MPQ001.txt", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    }

    // Undo never replaces a file that took an old name meanwhile, and never removes a
    // copy that was changed: those stay as they are and are reported.
    void undoLeavesWhatChangedMeanwhile_data() { addBatchModes(); }
    void undoLeavesWhatChangedMeanwhile()
    {
        QFETCH(bool, copy);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, copy), files);
        // a.txt became MPQ000.txt, b.txt MPQ002.txt, c.txt MPQ003.txt (or their copies).
        if (copy) {
            QVERIFY(folder.addFile("MPQ002.new", "other"));
            QVERIFY(::rename(folder.pathOf("MPQ002.new").constData(),
                             folder.pathOf("MPQ002.txt").constData()) == 0);
        } else {
            QVERIFY(folder.addFile("a.txt", "a new a.txt"));
        }
        QCOMPARE(::unlink(folder.pathOf("MPQ003.txt").constData()), 0);

        const auto results = undoLatest(store, folder.path());
        const auto outcomes = outcomesOf(results);
        QCOMPARE(outcomes.size(), size_t{5});
        // c.txt's, newest first: a renamed file gone is missed, a copy gone is as its undo
        // leaves it.
        QCOMPARE(outcomes[2], copy ? UndoOutcome::Undone : UndoOutcome::Gone);
        if (copy) {
            QCOMPARE(outcomes[3], UndoOutcome::Changed);
            QCOMPARE(folder.content("MPQ002.txt"), QByteArray("other"));
        } else {
            QCOMPARE(outcomes[4], UndoOutcome::OldNameTaken);
            QCOMPARE(folder.content("a.txt"), QByteArray("a new a.txt"));
            QCOMPARE(folder.content("MPQ000.txt"), QByteArray("content of a.txt"));
        }
        const auto message = undoEndReport(UndoReport{.copyMode = copy, .results = results});
        QVERIFY(message);
        QVERIFY2(
            message->text.startsWith(copy ? QString::fromUtf8("1 de 5 cópias não foram apagadas.")
                                          : QString::fromUtf8("2 de 5 arquivos não voltaram "
                                                              "ao nome antigo.")),
            qPrintable(message->text));
    }

    // A file that took a batch's new name afterwards is not the batch's: moved over it,
    // deleted and written anew, or a symbolic link put there. The undo leaves it and
    // says so; the batch's inodes come from the folder's read, as the window's list
    // gives them, or from a lookup of each file.
    void undoTakesBackOnlyTheBatchsFiles_data()
    {
        QTest::addColumn<bool>("inodesFromTheRead");
        QTest::newRow("inodes from the folder's read") << true;
        QTest::newRow("inodes looked up") << false;
    }
    void undoTakesBackOnlyTheBatchsFiles()
    {
        QFETCH(bool, inodesFromTheRead);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, false);
        const BatchRequest request =
            inodesFromTheRead ? requestFromTheRead(folder) : requestFor(folder, false);
        QCOMPARE(request.names, requestFor(folder, false).names);
        LinuxFileOperations files;
        runJournalled(store, request, files);
        // A file's birth time is the kernel's coarse clock: the files below are made
        // once it has gone past the batch's start, as a later change would be.
        const std::optional<StoredJournal> stored = store.latestFor(folder.path());
        QVERIFY(stored && stored->journal.started);
        QTRY_VERIFY(coarseNow() > *stored->journal.started);
        // a.txt to e.txt are MPQ000.txt to MPQ004.txt now.
        QVERIFY(folder.addFile("other", "moved over"));
        QCOMPARE(
            ::rename(folder.pathOf("other").constData(), folder.pathOf("MPQ000.txt").constData()),
            0);
        // Kept open, the old file keeps its inode: the new one cannot get the same number.
        const int old = ::open(folder.pathOf("MPQ001.txt").constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(old >= 0);
        QCOMPARE(::unlink(folder.pathOf("MPQ001.txt").constData()), 0);
        QVERIFY(folder.addFile("MPQ001.txt", "written anew"));
        QVERIFY(folder.addFile("target", "a link's target"));
        QCOMPARE(::unlink(folder.pathOf("MPQ002.txt").constData()), 0);
        QVERIFY(folder.addSymlink("MPQ002.txt", "target"));

        const auto results = undoLatest(store, folder.path());
        ::close(old);
        QCOMPARE(outcomesOf(results),
                 (std::vector<UndoOutcome>{UndoOutcome::Undone, UndoOutcome::Undone,
                                           UndoOutcome::NotBatchFile, UndoOutcome::NotBatchFile,
                                           UndoOutcome::NotBatchFile}));
        QCOMPARE(folder.names(),
                 (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "d.txt", "e.txt", "target"}));
        QCOMPARE(folder.content("MPQ000.txt"), QByteArray("moved over"));
        QCOMPARE(folder.content("MPQ001.txt"), QByteArray("written anew"));
        const auto message = undoEndReport(UndoReport{.copyMode = false, .results = results});
        QVERIFY(message);
        QVERIFY2(message->text.contains(u"MPQ002.txt: não é o arquivo do lote"_s),
                 qPrintable(message->text));
    }

    // An editor saves a file anew (a new file renamed over it) between the folder's read
    // and the file's rename: the batch renames the save, and its undo takes the save back,
    // the very file renamed, not refusing it for another inode than the read's.
    void undoTakesBackTheFileActuallyRenamed()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, false);
        const BatchRequest request = requestFromTheRead(folder);
        QCOMPARE(request.names, requestFor(folder, false).names);
        LinuxFileOperations real;
        FaultyFiles files(real);
        files.beforeOperation = [&](const QByteArray& name) {
            if (name != "b.txt")
                return;
            files.beforeOperation = nullptr;
            QVERIFY(saveAnew(folder, "b.txt", "b saved anew"));
        };
        runJournalled(store, request, files);
        QCOMPARE(folder.content("MPQ001.txt"), "b saved anew"_ba);

        const auto results = undoLatest(store, folder.path());
        QCOMPARE(outcomesOf(results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(folder.names(), (Names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
        QCOMPARE(folder.content("b.txt"), "b saved anew"_ba);
    }

    // A folder removed and made anew under the same name is another folder, even where
    // the file system hands it the old one's inode number again (ext4 does): its birth
    // time tells them apart, and the old folder's journal is not offered for it.
    void recreatedFolderIsNotTheBatchsFolder()
    {
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a loop-mounted ext4: "_s + m_mountsRefused));
        TempFolder state, work;
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        LoopFileSystem fileSystem(work.pathOf("ext4.img"), mnt, "ext4");
        if (!fileSystem.whyNot().isEmpty())
            QSKIP(qPrintable(fileSystem.whyNot()));
        const QByteArray folder = mnt + "/x/photos";
        QCOMPARE(::mkdir((mnt + "/x").constData(), 0755), 0);

        const JournalStore store(state.path() + "/tavrel");
        const BatchSession session(store);
        const auto inodeOf = [&] {
            struct stat st {};
            return ::stat(folder.constData(), &st) == 0 ? st.st_ino : 0;
        };
        const auto makeFolder = [&](const QByteArray& content) {
            QCOMPARE(::mkdir(folder.constData(), 0755), 0);
            QFile file(QFile::decodeName(folder + "/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        makeFolder("old a.txt");
        const ino_t oldInode = inodeOf();
        {
            BatchRequest request;
            request.start = startAt(u"000");
            request.initialCode = u"MPQ"_s;
            request.folder = folder;
            request.names = {"a.txt"};
            LinuxFileOperations files;
            runJournalled(store, request, files);
        }
        QVERIFY(session.hasUndoableBatch(folder));
        const std::optional<StoredJournal> stored = store.latestFor(folder);
        QVERIFY(stored && stored->journal.started);
        QTRY_VERIFY(coarseNow() > *stored->journal.started); // a later folder, as a user's
        QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
        makeFolder("new a.txt");
        QVERIFY(QFile::rename(QFile::decodeName(folder + "/a.txt"),
                              QFile::decodeName(folder + "/MPQ000.txt")));
        if (inodeOf() != oldInode)
            qInfo("the new folder got another inode number: only the number told them apart");
        QVERIFY(!session.hasUndoableBatch(folder));
        QVERIFY(!session.prepareUndo(folder));
        QCOMPARE(TempFolder::namesIn(folder), Names{"MPQ000.txt"});
    }

    // A journal cut short or damaged is read up to the last whole, sound line.
    void damagedJournalIsReadUpToTheDamage_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("confirmed");
        QTest::newRow("whole") << QByteArray("renamed 1\nend\n") << 2;
        QTest::newRow("last line cut short") << QByteArray("renamed 1\nen") << 2;
        QTest::newRow("confirmation cut short") << QByteArray("renam") << 1;
        QTest::newRow("damaged line") << QByteArray("ren@med 1\nrenamed 1\n") << 1;
        QTest::newRow("damaged name") << QByteArray("intent 2 !!! TVBRMDAy\n") << 1;
        // 2^32 + 1 is no other name for position 1.
        QTest::newRow("position past INT_MAX")
            << QByteArray("intent 4294967297 Yg== TVBRMDAy\nrenamed 1\n") << 1;
        QTest::newRow("negative position") << QByteArray("renamed -1\nrenamed 1\n") << 1;
    }
    void damagedJournalIsReadUpToTheDamage()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, confirmed);
        const QByteArray text =
            "tavrel-journal 1\nfolder " + QByteArray("/p\xff").toBase64() +
            "\nfolder-id 1 2\nmode rename\nintent 0 " + QByteArray("a\xe9").toBase64() + ' ' +
            QByteArray("MPQ000").toBase64() + "\nrenamed 0\nintent 1 " +
            QByteArray("b").toBase64() + ' ' + QByteArray("MPQ001").toBase64() + '\n' + tail;
        const std::optional<Journal> journal = parseJournal(text);
        QVERIFY(journal);
        QCOMPARE(journal->folder, QByteArray("/p\xff"));
        QCOMPARE(journal->steps.size(), size_t{2});
        QCOMPARE(journal->steps[0].oldName, QByteArray("a\xe9"));
        int count = 0;
        for (const JournalStep& step : journal->steps)
            count += step.confirmed ? 1 : 0;
        QCOMPARE(count, confirmed);
        QVERIFY(!parseJournal("tavrel-journal 1\nfolder L3A=\nfolder-id 1"));
    }

    // Devices and inodes are unsigned 64-bit numbers: the top half of their range, where
    // a signed reading overflows, comes back from the file as it went in, for the folder
    // as for a copy.
    void journalKeepsWholeDeviceAndInodeNumbers_data()
    {
        QTest::addColumn<tavrel::platform::FolderIdentity>("folderId");
        QTest::addColumn<quint64>("copyDevice");
        QTest::addColumn<quint64>("copyInode");
        constexpr quint64 top = ~quint64{0};
        constexpr quint64 half = quint64{1} << 63;
        using Id = tavrel::platform::FolderIdentity;
        QTest::newRow("small") << Id{2049, 131, {}, 0} << quint64{2049} << quint64{132};
        QTest::newRow("folder at 2^63") << Id{half, half, {}, 0} << quint64{2049} << quint64{132};
        QTest::newRow("copy at 2^63") << Id{2049, 131, {}, 0} << half << top - 1;
        QTest::newRow("largest") << Id{top, top, {}, 0} << top << top;
    }
    void journalKeepsWholeDeviceAndInodeNumbers()
    {
        QFETCH(tavrel::platform::FolderIdentity, folderId);
        QFETCH(quint64, copyDevice);
        QFETCH(quint64, copyInode);
        TempFolder state;
        const QByteArray path = state.pathOf("journal");
        const tavrel::platform::FileIdentity copy{copyDevice,
                                                  copyInode,
                                                  5,
                                                  {1234567890, 123456789},
                                                  tavrel::platform::FileTime{1234567891, 5}};
        {
            JournalWriter writer(path, "/work", folderId, true, std::nullopt);
            QVERIFY(writer.isOpen());
            writer.intent(0, "a.txt", "MPQ000.txt");
            writer.publishing(0, copy);
            writer.copied(0, copy.changed);
            writer.intent(1, "b.txt", "MPQ001.txt");
            writer.finished();
        }
        const auto text = tavrel::platform::readWholeFile(path);
        QVERIFY(text);
        const std::optional<Journal> journal = parseJournal(*text);
        QVERIFY(journal);
        QCOMPARE(journal->folderId, folderId);
        // A reading that stopped at the publishing line would lose the rest.
        QCOMPARE(journal->steps.size(), size_t{2});
        QCOMPARE(journal->steps[0].copy, std::optional(copy));
        QVERIFY(journal->steps[0].confirmed);
        QCOMPARE(journal->steps[1].newName, QByteArray("MPQ001.txt"));
        QVERIFY(journal->ended);
    }

    // A journal of an earlier version wrote the modification time as nanoseconds since
    // the epoch and no change time; it is still read, before 1970 too.
    void earlierJournalsCopyIdentityIsRead_data()
    {
        QTest::addColumn<QByteArray>("modified");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("nanoseconds");
        QTest::newRow("after 1970")
            << QByteArray("1500000000123456789") << qint64(1500000000) << qint64(123456789);
        QTest::newRow("before 1970") << QByteArray("-1") << qint64(-1) << qint64(999999999);
    }
    void earlierJournalsCopyIdentityIsRead()
    {
        QFETCH(QByteArray, modified);
        QFETCH(qint64, seconds);
        QFETCH(qint64, nanoseconds);
        const std::optional<Journal> journal = parseJournal(
            "tavrel-journal 1\nfolder L3A=\nfolder-id 1 2\nmode copy\nintent 0 YQ== Yg==\n"
            "publishing 0 7 8 9 " +
            modified + "\ncopied 0\nend\n");
        QVERIFY(journal);
        QCOMPARE(journal->steps.size(), size_t{1});
        const JournalStep& step = journal->steps[0];
        QVERIFY(step.confirmed && step.copy);
        QCOMPARE(step.copy->modified.seconds, seconds);
        QCOMPARE(step.copy->modified.nanoseconds, nanoseconds);
        QVERIFY(!step.copy->changed);
    }

    // Copies of files dated far from 1970 (after 2262, before 1677) keep their dates in
    // the journal, and the undo knows them for its own.
    void copiesOfFarDatesAreUndone()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        const QList<qint64> dates{qint64(10413792000), qint64(-11676096000)}; // 2300, 1600
        BatchRequest request = requestFor(folder, true);
        request.names = {"far.txt", "old.txt"};
        for (qsizetype i = 0; i < dates.size(); ++i) {
            const QByteArray name = request.names[size_t(i)];
            QVERIFY(folder.addFile(name, name));
            const timespec times[2] = {{dates[i], 5}, {dates[i], 7}};
            QCOMPARE(::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0), 0);
        }
        LinuxFileOperations files;
        runJournalled(store, request, files);
        const std::optional<StoredJournal> stored = store.latestFor(folder.path());
        QVERIFY(stored);
        QCOMPARE(stored->journal.steps.size(), size_t{2});
        // Each file system keeps what it can of a date (ext4 keeps 1901 to 2446).
        for (size_t i = 0; i < 2; ++i) {
            struct stat st {};
            QCOMPARE(::stat(folder.pathOf(stored->journal.steps[i].newName).constData(), &st), 0);
            if (i == 0)
                QCOMPARE(qint64(st.st_mtim.tv_sec), dates[0]);
            QCOMPARE(stored->journal.steps[i].copy->modified.seconds, qint64(st.st_mtim.tv_sec));
        }
        QCOMPARE(outcomesOf(undoLatest(store, folder.path())),
                 std::vector<UndoOutcome>(2, UndoOutcome::Undone));
        QCOMPARE(folder.names(), (Names{"far.txt", "old.txt"}));
    }

    // A journal larger than any batch writes is no journal: the undo does not read it
    // into memory, it refuses it.
    // A journal no batch of this program writes (larger than one can be, or naming a file
    // by a name no entry can have) would hide the batch before it for ever: the undo sets
    // it aside, once, under another name, keeps it, and offers the batch before it.
    void brokenJournalIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("oldName"); // empty: a journal over the largest size
        QTest::newRow("larger than a journal can be") << QByteArray();
        QTest::newRow("a name with a slash") << "sub/a.txt"_ba;
        QTest::newRow("an absolute name") << "/etc/hostname"_ba;
        QTest::newRow("the parent folder") << ".."_ba;
        QTest::newRow("a NUL byte") << QByteArray("a\0b", 3);
    }
    void brokenJournalIsSetAside()
    {
        QFETCH(QByteArray, oldName);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        QVERIFY(folder.addFile("a.txt", "a"));
        BatchRequest request = requestFor(folder, false);
        request.names = {"a.txt"};
        LinuxFileOperations files;
        runJournalled(store, request, files);
        QCOMPARE(folder.names(), Names{"MPQ000.txt"});

        // A newer journal of the folder, broken.
        int error = 0;
        std::unique_ptr<JournalWriter> writer = store.startJournal(folder.path(), false, error);
        QVERIFY(writer);
        const QByteArray name = oldName.isEmpty() ? "MPQ000.txt"_ba : oldName;
        writer->plannedIntents({{0, &name, "X000.txt", std::nullopt}});
        writer->renamed(0, std::nullopt);
        writer->finished();
        const QByteArray path = writer->path();
        writer.reset();
        if (oldName.isEmpty())
            QCOMPARE(::truncate(path.constData(), qint64(3) << 30), 0); // sparse: 3 GiB of hole

        const BatchSession session(store);
        // Looked for without a request to undo, it is passed over and stays as it is.
        QVERIFY(session.hasUndoableBatch(folder.path()));
        QCOMPARE(journalsIn(store).size(), size_t{2});
        std::vector<QByteArray> setAside;
        const std::optional<UndoTask> task = session.prepareUndo(folder.path(), nullptr, &setAside);
        QVERIFY(task);
        QCOMPARE(setAside, std::vector<QByteArray>{path + ".broken"});
        QVERIFY(QFile::exists(QFile::decodeName(path + ".broken")));
        QCOMPARE(journalsIn(store).size(), size_t{1});
        QCOMPARE(task->plan.steps.size(), size_t{1});
        QCOMPARE(folder.names(), Names{"MPQ000.txt"});
        QCOMPARE(outcomesOf(session.undo(*task).results),
                 std::vector<UndoOutcome>{UndoOutcome::Undone});
        QCOMPARE(folder.names(), Names{"a.txt"});
        QVERIFY(QFile::exists(QFile::decodeName(path + ".broken"))); // kept, never read again
        std::vector<QByteArray> again;
        QVERIFY(!session.prepareUndo(folder.path(), nullptr, &again));
        QVERIFY(again.empty());
    }
    // Journals made with the clock a day ahead stay behind the next batch's: the store
    // orders journals by a sequence of its own, and never prunes the one just written.
    void journalsFollowTheirSequenceNotTheClock()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        const qint64 tomorrow = QDateTime::currentMSecsSinceEpoch() + 86400000;
        for (int i = 0; i < kJournalsKept + 3; ++i)
            addEarlierJournal(store, tomorrow + i, i + 1);
        fillFolder(folder, false);
        const QByteArray before = folderState(folder);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, false), files);

        QCOMPARE(journalsIn(store).size(), size_t(kJournalsKept));
        const std::optional<StoredJournal> latest = store.latestFor(folder.path());
        QVERIFY(latest);
        QCOMPARE(latest->journal.steps.size(), size_t{5});
        QCOMPARE(outcomesOf(undoLatest(store, folder.path())),
                 std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(folderState(folder), before);
    }

    // An undo stopped half-way keeps the steps it did not take back in the journal, says
    // which, and the next undo takes them back.
    void stoppedUndoKeepsWhatIsLeft()
    {
        const BatchMade made(false);
        const auto& [state, folder, store, before] = made;

        const BatchSession session(store);
        std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        StopAfter stop(2);
        const UndoReport first = session.undo(*task, &stop);
        task.reset();
        QCOMPARE(outcomesOf(first.results),
                 (std::vector<UndoOutcome>{UndoOutcome::Undone, UndoOutcome::Undone,
                                           UndoOutcome::NotDone, UndoOutcome::NotDone,
                                           UndoOutcome::NotDone}));
        QCOMPARE(first.stepsLeft, size_t{3});
        const auto message = undoEndReport(first);
        QVERIFY(message);
        QCOMPARE(message->text,
                 QString::fromUtf8("3 de 5 arquivos não voltaram ao nome antigo.\n"
                                   "MPQ002.txt: não processado: o desfazer parou antes\n"
                                   "MPQ001.txt: não processado: o desfazer parou antes\n"
                                   "MPQ000.txt: não processado: o desfazer parou antes\n"
                                   "Desfazer o último lote outra vez tenta de novo os que "
                                   "ficaram."));

        QVERIFY(session.hasUndoableBatch(folder.path()));
        const std::optional<UndoTask> again = session.prepareUndo(folder.path());
        QVERIFY(again);
        QCOMPARE(undoQuestion(again->plan),
                 QString::fromUtf8("Desfazer o último lote nesta pasta? 3 arquivos voltam ao "
                                   "nome antigo."));
        const UndoReport second = session.undo(*again);
        QCOMPARE(outcomesOf(second.results), std::vector<UndoOutcome>(3, UndoOutcome::Undone));
        QCOMPARE(second.stepsLeft, size_t{0});
        QVERIFY(!undoEndReport(second));
        QCOMPARE(folderState(folder), before);
        QVERIFY(journalsIn(store).empty());
    }

    // A journal belongs to the folder, not to its spelling: a batch made through a link or
    // a bind mount is undone through the real path, and the other way round; the undo works
    // on the folder as it is named now, also once the spelling the batch used is gone.
    void journalBelongsToTheFolderNotItsSpelling_data()
    {
        QTest::addColumn<bool>("bind");
        QTest::addColumn<bool>("throughTheOther");
        QTest::newRow("made through a link") << false << true;
        QTest::newRow("made through the real path, undone through a link") << false << false;
        QTest::newRow("made through a bind mount") << true << true;
        QTest::newRow("made through the real path, undone through a bind mount") << true << false;
    }
    void journalBelongsToTheFolderNotItsSpelling()
    {
        QFETCH(bool, bind);
        QFETCH(bool, throughTheOther);
        if (bind && !m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a bind mount: "_s + m_mountsRefused));
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        QVERIFY(folder.addFolder("files"));
        const QByteArray real = folder.pathOf("files");
        const QByteArray other = folder.pathOf("other");
        std::optional<ScratchMount> mount;
        if (bind) {
            QVERIFY(folder.addFolder("other"));
            mount.emplace(real, other, nullptr, QByteArray(), MS_BIND);
            QVERIFY2(mount->isMounted(), qPrintable(mount->errorString()));
        } else {
            QVERIFY(folder.addSymlink("other", "files"));
        }
        BatchRequest request = requestFor(folder, false);
        for (const QByteArray& name : request.names)
            QVERIFY(folder.addFile("files/" + name, name));
        const std::vector<QByteArray> before = TempFolder::namesIn(real);
        request.folder = throughTheOther ? other : real;
        {
            LinuxFileOperations layer; // holds the folder open while it lives
            runJournalled(store, request, layer);
        }
        QVERIFY(TempFolder::namesIn(real) != before);
        // The spelling the batch was made through goes away first.
        if (throughTheOther && bind)
            QVERIFY(mount->unmount());
        else if (throughTheOther)
            QCOMPARE(::unlink(other.constData()), 0);
        const QByteArray now = throughTheOther ? real : other;
        const BatchSession session(store);
        QVERIFY(session.hasUndoableBatch(now));
        std::optional<UndoTask> task = session.prepareUndo(now);
        QVERIFY(task);
        const UndoReport report = session.undo(*task);
        QCOMPARE(outcomesOf(report.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(TempFolder::namesIn(real), before);
    }

    // An undo refused by a read-only mount keeps the whole batch in its journal; once the
    // folder takes changes again, the undo takes it all back.
    void undoRefusedByAReadOnlyMountCanBeMadeAgain_data() { addBatchModes(); }
    void undoRefusedByAReadOnlyMountCanBeMadeAgain()
    {
        QFETCH(bool, copy);
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a read-only mount: "_s + m_mountsRefused));
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        QVERIFY(folder.addFolder("files"));
        QVERIFY(folder.addFolder("view"));
        const QByteArray view = folder.pathOf("view");
        ScratchMount bind(folder.pathOf("files"), view, nullptr, {}, MS_BIND);
        QVERIFY2(bind.isMounted(), qPrintable(bind.errorString()));
        for (const QByteArray& name : requestFor(folder, copy).names)
            QVERIFY(folder.addFile("files/" + name, name));
        const auto names = [&] { return TempFolder::namesIn(view); };
        const std::vector<QByteArray> before = names();
        BatchRequest request = requestFor(folder, copy);
        request.folder = view;
        LinuxFileOperations layer;
        runJournalled(store, request, layer);
        QVERIFY(names() != before);

        QCOMPARE(
            ::mount(nullptr, view.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
            0);
        const BatchSession session(store);
        std::optional<UndoTask> task = session.prepareUndo(view);
        QVERIFY(task);
        const UndoReport refused = session.undo(*task);
        task.reset();
        QCOMPARE(outcomesOf(refused.results), std::vector<UndoOutcome>(5, UndoOutcome::Failed));
        QCOMPARE(refused.results.front().error, EROFS);
        QCOMPARE(refused.stepsLeft, size_t{5});
        QVERIFY(undoEndReport(refused)->text.endsWith(
            QString::fromUtf8("Desfazer o último lote outra vez tenta de novo os que ficaram.")));

        QCOMPARE(::mount(nullptr, view.constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr), 0);
        const auto results = undoLatest(store, view);
        QCOMPARE(outcomesOf(results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(names(), before);
    }

    // A batch whose journal cannot be written any more (its folder full) stops before
    // the next file and says so; the undo then takes back every file it touched.
    void batchStopsWhenItsJournalFails_data() { addBatchModes(); }
    void batchStopsWhenItsJournalFails()
    {
        QFETCH(bool, copy);
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a small tmpfs as the state folder: "_s + m_mountsRefused));
        TempFolder state, folder;
        // A copy batch writes the intents and announcements of a whole group of copies
        // (up to 1,024) before the first copy gets its name: its journal has room for
        // them, and fills up with the copies' records after.
        ScratchMount small("tmpfs", state.path(), "tmpfs", copy ? "size=128k" : "size=16k");
        QVERIFY2(small.isMounted(), qPrintable(small.errorString()));
        const JournalStore store(state.path() + "/tavrel");
        BatchRequest request;
        request.start = startAt(u"0000");
        request.initialCode = u"MPQ"_s;
        request.copyMode = copy;
        request.folder = folder.path();
        for (int i = 0; i < 1000; ++i) {
            const QByteArray name = "file" + QByteArray::number(i).rightJustified(4, '0') + ".txt";
            QVERIFY(folder.addFile(name, name));
            request.names.push_back(name);
        }
        const std::vector<QByteArray> before = folder.names();
        LinuxFileOperations files;
        const BatchReport report = runJournalled(store, request, files);
        QCOMPARE(report.end, BatchEnd::JournalFailed);
        const auto done =
            std::count_if(report.files.begin(), report.files.end(), [](const FileReport& f) {
                return f.outcome == FileOutcome::Renamed || f.outcome == FileOutcome::Copied;
            });
        QVERIFY(done > 0 && done < 1000);
        const auto message = endReport(report, copy);
        QVERIFY(message);
        QVERIFY2(message->text.contains(
                     QString::fromUtf8("o lote parou: não foi possível registrar o desfazer")),
                 qPrintable(message->text));

        const auto results = undoLatest(store, folder.path());
        QCOMPARE(qsizetype(results.size()), qsizetype(done));
        QCOMPARE(outcomesOf(results),
                 std::vector<UndoOutcome>(results.size(), UndoOutcome::Undone));
        QCOMPARE(folder.names(), before);
    }

    // An undo whose state folder is full cannot write its journal anew with the step it
    // left: the journal keeps every step. The next undo finds the others back under their
    // old names, as the journal knows the files, and counts them done, not failed.
    void stepsBackAlreadyAreDone()
    {
        if (!m_mountsRefused.isEmpty())
            QSKIP(qPrintable(u"needs a small tmpfs as the state folder: "_s + m_mountsRefused));
        TempFolder state, folder;
        ScratchMount small("tmpfs", state.path(), "tmpfs", "size=64k");
        QVERIFY2(small.isMounted(), qPrintable(small.errorString()));
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, false);
        const QByteArray before = folderState(folder);
        LinuxFileOperations files;
        runJournalled(store, requestFor(folder, false), files);
        QVERIFY(folder.addFile("a.txt", "in the way"));
        {
            QFile filler(QString::fromLocal8Bit(state.pathOf("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
            }
        }
        const BatchSession session(store);
        std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        const UndoReport full = session.undo(*task);
        task.reset();
        QCOMPARE(full.stepsLeft, size_t{1});
        QCOMPARE(full.journalError, ENOSPC);

        QCOMPARE(::unlink(folder.pathOf("a.txt").constData()), 0);
        QCOMPARE(::unlink(state.pathOf("filler").constData()), 0);
        task = session.prepareUndo(folder.path());
        QVERIFY(task);
        const UndoReport again = session.undo(*task);
        QCOMPARE(outcomesOf(again.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QVERIFY(!undoEndReport(again));
        QCOMPARE(folderState(folder), before);
        QVERIFY(journalsIn(store).empty());
    }

    // An undo asked for while a batch still writes the folder's journal (from another
    // window) touches nothing and says why; the batch goes on with its journal.
    void undoWaitsForTheRunningBatch()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        fillFolder(folder, false);
        const QByteArray before = folderState(folder);
        const BatchSession session(store);
        LinuxFileOperations real;
        FaultyFiles files(real);
        int operations = 0;
        std::optional<UndoRefusal> seen;
        bool offered = false;
        files.afterOperation = [&](const QByteArray&) {
            if (++operations != 3)
                return;
            UndoRefusal refusal = UndoRefusal::NothingToUndo;
            offered = session.hasUndoableBatch(folder.path());
            if (!session.prepareUndo(folder.path(), &refusal))
                seen = refusal;
        };
        runJournalled(store, requestFor(folder, false), files);
        QVERIFY(offered);
        QCOMPARE(seen, std::optional<UndoRefusal>(UndoRefusal::BatchRunning));
        const std::optional<StoredJournal> stored = store.latestFor(folder.path());
        QVERIFY(stored && stored->journal.ended);
        QCOMPARE(outcomesOf(undoLatest(store, folder.path())),
                 std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(folderState(folder), before);
    }

    // The store keeps the journals of the last batches only, and finds the newest of the
    // open folder, not one of a folder that was replaced under the same name.
    void storeKeepsTheNewestAndKnowsItsFolder()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        QVERIFY(folder.addFolder("work"));
        const QByteArray work = folder.pathOf("work");
        QVERIFY(folder.addFile("work/a.txt", "a"));
        for (int i = 0; i < kJournalsKept + 5; ++i) {
            BatchRequest request;
            request.start = startAt(u"0");
            request.initialCode = u"N"_s + QString::number(i) + u'_';
            request.folder = work;
            request.names = {i == 0 ? QByteArray("a.txt")
                                    : "N" + QByteArray::number(i - 1) + "_0.txt"};
            LinuxFileOperations files;
            runJournalled(store, request, files);
        }
        // The session keeps the newest after each batch.
        QCOMPARE(journalsIn(store).size(), size_t(kJournalsKept));
        const auto latest = store.latestFor(work);
        QVERIFY(latest);
        QCOMPARE(latest->journal.steps.at(0).newName,
                 "N" + QByteArray::number(kJournalsKept + 4) + "_0.txt");

        // The same name, another folder: nothing to undo there.
        QCOMPARE(::rename(work.constData(), folder.pathOf("old").constData()), 0);
        QVERIFY(folder.addFolder("work"));
        QVERIFY(!store.latestFor(work));
    }

    // A batch killed after it wrote its planned intents, before its first rename, left a
    // journal with nothing to take back: it is no batch. It is removed, and the batch
    // before it in the same folder is the one offered and undone.
    void journalWithNothingToUndoIsSkippedAndRemoved()
    {
        const BatchMade made(false);
        const auto& [state, folder, store, before] = made;
        const QByteArray afterFirst = folderState(folder);
        QCOMPARE(journalsIn(store).size(), size_t{1});

        // The cut-off batch: its intents name files of the folder, none of them made.
        int error = 0;
        std::unique_ptr<JournalWriter> cut = store.startJournal(folder.path(), false, error);
        QVERIFY(cut);
        const QByteArray oldName = "MPQ000.txt";
        cut->plannedIntents({{0, &oldName, "X000.txt", std::nullopt}});
        cut.reset(); // never finished: the process was killed
        QCOMPARE(journalsIn(store).size(), size_t{2});

        const BatchSession session(store);
        QVERIFY(session.hasUndoableBatch(folder.path()));
        QCOMPARE(journalsIn(store).size(), size_t{1});
        const std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        QCOMPARE(task->plan.steps.size(), size_t{5});
        QCOMPARE(folderState(folder), afterFirst);
        const UndoReport report = session.undo(*task);
        QCOMPARE(outcomesOf(report.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QCOMPARE(folderState(folder), before);
        QVERIFY(!session.hasUndoableBatch(folder.path()));
        QVERIFY(journalsIn(store).empty());
    }

    // A rename through the fallbacks cut off between its calls leaves under the new name
    // a second link to the file, or the empty placeholder that took the name: undo
    // removes either, and leaves what only looks like them.
    void undoRemovesTheLeftoversOfACutOffRename_data()
    {
        QTest::addColumn<QByteArray>("left"); // what stands under MPQ001.txt at the cut
        QTest::addColumn<bool>("removed");
        QTest::newRow("a second link to the file") << "link"_ba << true;
        QTest::newRow("the empty placeholder") << "placeholder"_ba << true;
        QTest::newRow("a link to another file") << "other link"_ba << false;
        QTest::newRow("an empty file from before the batch") << "old empty"_ba << false;
        QTest::newRow("a second name from before the batch") << "old link"_ba << false;
    }
    void undoRemovesTheLeftoversOfACutOffRename()
    {
        QFETCH(QByteArray, left);
        QFETCH(bool, removed);
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        QVERIFY(folder.addFile("a.txt", "first"));
        QVERIFY(folder.addFile("b.txt", "second"));
        QVERIFY(folder.addFile("c.txt", "third"));
        const QByteArray newName = folder.pathOf("MPQ001.txt");
        if (left == "old empty") {
            QVERIFY(folder.addFile("MPQ001.txt", ""));
            const timespec hourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, newName.constData(), hourAgo, 0), 0);
        }
        // b.txt and MPQ001.txt, two names of one file before the batch.
        if (left == "old link")
            QCOMPARE(::link(folder.pathOf("b.txt").constData(), newName.constData()), 0);
        const auto inodeOf = [&](const QByteArray& name) {
            struct stat st {};
            ::lstat(folder.pathOf(name).constData(), &st);
            return quint64(st.st_ino);
        };

        int error = 0;
        std::unique_ptr<JournalWriter> cut = store.startJournal(folder.path(), false, error);
        QVERIFY(cut);
        cut->intent(0, "a.txt", "MPQ000.txt", inodeOf("a.txt"));
        QCOMPARE(
            ::rename(folder.pathOf("a.txt").constData(), folder.pathOf("MPQ000.txt").constData()),
            0);
        cut->renamed(0, std::nullopt);
        cut->intent(1, "b.txt", "MPQ001.txt", inodeOf("b.txt"));
        // What the cut rename made comes after the batch's start, as the file system's
        // clock tells it.
        const auto started = tavrel::platform::folderChangeTime(folder.path());
        QVERIFY(started);
        QTRY_VERIFY(coarseNow() > *started);
        if (left == "link")
            QCOMPARE(::link(folder.pathOf("b.txt").constData(), newName.constData()), 0);
        else if (left == "other link")
            QCOMPARE(::link(folder.pathOf("c.txt").constData(), newName.constData()), 0);
        else if (left == "placeholder")
            QVERIFY(folder.addFile("MPQ001.txt", "", 0600));
        cut.reset(); // killed before the rename was over

        const auto results = undoLatest(store, folder.path());
        QCOMPARE(outcomesOf(results),
                 std::vector<UndoOutcome>(removed ? 2 : 1, UndoOutcome::Undone));
        Names expected{"a.txt", "b.txt", "c.txt"};
        if (!removed)
            expected.insert(expected.begin(), "MPQ001.txt");
        QCOMPARE(folder.names(), expected);
        QCOMPARE(folder.content("a.txt"), QByteArray("first"));
        QCOMPARE(folder.content("b.txt"), QByteArray("second"));
        QCOMPARE(folder.content("c.txt"), QByteArray("third"));
        struct stat b {};
        QCOMPARE(::lstat(folder.pathOf("b.txt").constData(), &b), 0);
        QCOMPARE(b.st_nlink, nlink_t(left == "old link" ? 2 : 1));
    }

    // An undo killed between the calls of a step leaves what the step was making: its
    // placeholder under the old name (without hard links), a second link under both names
    // (without the no-replace rename), a copy moved to a hidden name. The next undo knows
    // them for its own from its log, finishes the steps and leaves nothing behind.
    void killedUndoIsFinished_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("rename over a placeholder, killed before the rename")
            << false << "placeholder"_ba;
        QTest::newRow("rename through links, killed after the link") << false << "links"_ba;
        QTest::newRow("copy, killed once moved aside") << true << "aside"_ba;
    }
    void killedUndoIsFinished()
    {
        QFETCH(bool, copy);
        QFETCH(QByteArray, path);
        const BatchMade made(copy);
        const auto& [state, folder, store, before] = made;
        const QByteArray afterBatch = folderState(folder);

        // Killed in its second step, newest first: d.txt's.
        QVERIFY(runChildAndKillAt([&](const std::function<void()>& killHere) {
            int steps = 0;
            const auto secondStep = [&] {
                if (++steps == 2)
                    killHere();
            };
            const BatchSession session(store, [&]() -> std::unique_ptr<FileOperations> {
                LinuxFileOperations::Features features;
                features.noReplaceRename = path == "aside";
                features.hardLinks = path != "placeholder";
                auto real = std::make_unique<LinuxFileOperations>(features);
                if (path == "placeholder")
                    real->setAfterPlaceholderHook(secondStep);
                if (path == "links")
                    real->setAfterLinkHook(secondStep);
                auto layer = std::make_unique<FaultyFiles>(std::move(real));
                if (path == "aside")
                    layer->afterOperation = [&](const QByteArray& name) {
                        if (name.startsWith("MPQ"))
                            secondStep();
                    };
                return layer;
            });
            if (const std::optional<UndoTask> task = session.prepareUndo(folder.path()))
                session.undo(*task);
        }));
        const QByteArray cut = folderState(folder);
        QVERIFY(cut != before && cut != afterBatch);

        const BatchSession session(store);
        const std::optional<UndoTask> task = session.prepareUndo(folder.path());
        QVERIFY(task);
        const UndoReport report = session.undo(*task);
        QCOMPARE(outcomesOf(report.results), std::vector<UndoOutcome>(5, UndoOutcome::Undone));
        QVERIFY(!undoEndReport(report));
        QCOMPARE(folderState(folder), before);
        QCOMPARE(TempFolder::namesIn(store.folder()), Names{".lock"});
    }

    // Journals that no batch of this user wrote touch nothing: a store another user may
    // write into (a copy journal forged there names the user's thesis.odt with its very
    // identity) or that is another user's is refused with its reason; a journal linked
    // to another file, or another user's, is not read; a journal of another folder is
    // not offered here. A store linked to a private folder of the user's is the user's.
    void journalsNotTheUsersOwnTouchNothing_data()
    {
        QTest::addColumn<QByteArray>("forgery");
        QTest::addColumn<bool>("refused"); // with the store's reason
        QTest::newRow("store writable by others") << "open store"_ba << true;
        QTest::newRow("store of another user") << "foreign store"_ba << true;
        QTest::newRow("journal of another user") << "foreign journal"_ba << false;
        QTest::newRow("journal linked to /etc/passwd") << "passwd link"_ba << false;
        QTest::newRow("journal linked to a FIFO") << "fifo link"_ba << false;
        QTest::newRow("journal of another folder") << "other folder"_ba << false;
        QTest::newRow("store linked to the user's own folder") << "linked store"_ba << false;
    }
    void journalsNotTheUsersOwnTouchNothing()
    {
        QFETCH(QByteArray, forgery);
        QFETCH(bool, refused);
        const bool chowns = forgery == "foreign store" || forgery == "foreign journal";
        if (chowns && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        TempFolder state, folder, outside;
        QVERIFY(folder.addFile("thesis.odt", "the user's thesis"));
        QVERIFY(outside.addFile("outside.txt", "outside"));
        const QByteArray storePath = state.pathOf("tavrel");
        QByteArray journalFolder = storePath;
        if (forgery == "linked store") {
            QVERIFY(state.addFolder("private"));
            QCOMPARE(::chmod(state.pathOf("private").constData(), 0700), 0);
            QVERIFY(state.addSymlink("tavrel", state.pathOf("private")));
            journalFolder = state.pathOf("private");
        } else {
            QCOMPARE(tavrel::platform::makeFolderPath(storePath), 0);
        }
        // A copy journal naming the thesis as its copy, with its device, inode, size and
        // times: the journal of another folder names the folder outside.
        const QByteArray named = forgery == "other folder" ? outside.path() : folder.path();
        const QByteArray victim = forgery == "other folder" ? "outside.txt" : "thesis.odt";
        struct stat st {};
        QCOMPARE(::lstat((named + '/' + victim).constData(), &st), 0);
        Journal forged;
        forged.folder = named;
        forged.folderId = *tavrel::platform::folderIdentity(named);
        forged.copyMode = true;
        forged.steps.push_back(
            {0, "a.odt", victim, true,
             tavrel::platform::FileIdentity{
                 quint64(st.st_dev),
                 quint64(st.st_ino),
                 qint64(st.st_size),
                 {st.st_mtim.tv_sec, st.st_mtim.tv_nsec},
                 tavrel::platform::FileTime{st.st_ctim.tv_sec, st.st_ctim.tv_nsec}},
             std::nullopt, std::nullopt});
        const QByteArray journal = journalFolder + "/lote-0000000000000001-1.journal";
        if (forgery == "linked store") {
            // A batch of the user's own, its journal in the linked store.
            QVERIFY(folder.addFile("a.txt", "a"));
            BatchRequest request = requestFor(folder, false);
            request.names = {"a.txt"};
            LinuxFileOperations files;
            runJournalled(JournalStore(storePath), request, files);
            QVERIFY(QFile::exists(QFile::decodeName(journalFolder + "/.lock")));
        } else if (forgery == "passwd link" || forgery == "fifo link") {
            QByteArray target = "/etc/passwd";
            if (forgery == "fifo link") {
                target = state.pathOf("fifo");
                QCOMPARE(::mkfifo(target.constData(), 0600), 0);
            }
            QCOMPARE(::symlink(target.constData(), journal.constData()), 0);
        } else {
            QFile file(QFile::decodeName(journal));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(journalText(forged));
        }
        if (forgery == "open store")
            QCOMPARE(::chmod(storePath.constData(), 0777), 0);
        if (forgery == "foreign store")
            QCOMPARE(::chown(storePath.constData(), 65534, 65534), 0);
        if (forgery == "foreign journal")
            QCOMPARE(::chown(journal.constData(), 65534, 65534), 0);
        const QByteArray passwd = tavrel::platform::readWholeFile("/etc/passwd").value_or("");

        const BatchSession session{JournalStore(storePath)};
        UndoRefusal refusal = UndoRefusal::NothingToUndo;
        const std::optional<UndoTask> task = session.prepareUndo(folder.path(), &refusal);
        if (forgery == "linked store") {
            QVERIFY(task);
            QCOMPARE(outcomesOf(session.undo(*task).results),
                     std::vector<UndoOutcome>{UndoOutcome::Undone});
            QCOMPARE(folder.names(), (Names{"a.txt", "thesis.odt"}));
            QCOMPARE(outside.content("outside.txt"), "outside"_ba);
            return;
        }
        QVERIFY(!task);
        QCOMPARE(refusal, refused ? UndoRefusal::UntrustedStore : UndoRefusal::NothingToUndo);
        if (refused)
            QVERIFY(untrustedStore(storePath).contains(u"pertence a outro usuário"_s));
        QCOMPARE(folder.content("thesis.odt"), "the user's thesis"_ba);
        QCOMPARE(outside.content("outside.txt"), "outside"_ba);
        QCOMPARE(tavrel::platform::readWholeFile("/etc/passwd").value_or(""), passwd);
        // Nor does a batch write its journal into a store it does not trust.
        if (refused) {
            int error = 0;
            QVERIFY(!JournalStore(storePath).startJournal(folder.path(), false, error));
            QCOMPARE(error, tavrel::platform::kErrorStoreNotOwn);
        }
    }

    // A refused batch starts no journal, and a batch that touched nothing keeps none.
    void batchesThatTouchNothingLeaveNoJournal()
    {
        TempFolder state, folder;
        const JournalStore store(state.path() + "/tavrel");
        const BatchSession session(store);
        QVERIFY(folder.addFile("a.txt"));
        BatchRequest request;
        request.start = startAt(u"0");
        request.folder = folder.path();
        request.names = std::vector<QByteArray>(11, "a.txt");
        PreparedBatch refused = session.prepare(request);
        QCOMPARE(refused.state, PreparedBatch::State::Refused);
        QVERIFY(!refused.journal);
        QCOMPARE(session.run(refused).end, BatchEnd::CapacityRefused);

        request.names = {"gone.txt"};
        PreparedBatch nothing = session.prepare(request);
        QCOMPARE(nothing.state, PreparedBatch::State::Ready);
        QCOMPARE(session.run(nothing).files.at(0).outcome, FileOutcome::Failed);
        QVERIFY(journalsIn(store).empty());
        QCOMPARE(folder.names(), Names{"a.txt"});
    }

private:
    QString m_mountsRefused;
};

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
