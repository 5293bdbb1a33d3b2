// A power cut in the middle of a rename or copy batch, on ext4 and xfs made in the test:
// after the mount again, the undo takes every file back (and every copy away), as far as
// the batch reached the disk, and leaves nothing of the batch behind.
#include "engine/batch_session.h"
#include "loop_file_system.h"
#include "scratch_mounts.h"
#include "start_at.h"
#include "temp_folder.h"

#include <QTest>

using namespace tavrel::engine;

namespace {

QString g_namespaceProblem;

constexpr int kFiles = 600;

QByteArray fileName(int i)
{
    return "foto" + QByteArray::number(i).rightJustified(4, '0') + ".jpg";
}

// Cuts the power once the batch has done this many files, from the batch's own thread,
// between two renames.
class CutPowerAfter final : public BatchControl {
public:
    CutPowerAfter(LoopFileSystem& fileSystem, int files) : m_fileSystem(fileSystem), m_files(files)
    {
    }
    bool cancelRequested() override { return false; }
    void progressed(const BatchProgress& progress) override
    {
        if (!cut && progress.filesDone == m_files)
            cut = m_fileSystem.cutPower();
    }
    bool cut = false;

private:
    LoopFileSystem& m_fileSystem;
    int m_files;
};

} // namespace

class TestPowerCut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { g_namespaceProblem = enterPrivateMountNamespace(); }

    void undoAfterAPowerCutTakesBackEveryFile_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<bool>("copy");
        QTest::newRow("ext4, in the first block") << QByteArray("ext4") << 20 << false;
        QTest::newRow("ext4, further on") << QByteArray("ext4") << 350 << false;
        QTest::newRow("xfs, further on") << QByteArray("xfs") << 350 << false;
        QTest::newRow("ext4, copies") << QByteArray("ext4") << 350 << true;
        QTest::newRow("xfs, copies") << QByteArray("xfs") << 350 << true;
    }
    void undoAfterAPowerCutTakesBackEveryFile()
    {
        QFETCH(QByteArray, type);
        QFETCH(int, cutAfter);
        QFETCH(bool, copy);
        if (!g_namespaceProblem.isEmpty())
            QSKIP(qPrintable(g_namespaceProblem));
        TempFolder work;
        QVERIFY(work.addFolder("mnt"));
        const QByteArray mnt = work.pathOf("mnt");
        LoopFileSystem fileSystem(work.pathOf("image"), mnt, type.constData());
        if (!fileSystem.whyNot().isEmpty())
            QSKIP(qPrintable(fileSystem.whyNot()));
        // The journal on the same disk as the files: the cut takes both.
        const QByteArray folder = mnt + "/fotos";
        const JournalStore store(mnt + "/state/tavrel");
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        std::vector<QByteArray> names;
        for (int i = 0; i < kFiles; ++i) {
            names.push_back(fileName(i));
            QVERIFY(writeNewFile(folder + '/' + names.back(), names.back()));
        }
        ::sync();

        BatchRequest request;
        request.start = startAt(u"000");
        request.initialCode = QStringLiteral("MPQ");
        request.folder = folder;
        request.names = names;
        request.copyMode = copy;
        {
            const BatchSession session(store);
            PreparedBatch batch = session.prepare(request);
            QCOMPARE(batch.state, PreparedBatch::State::Ready);
            CutPowerAfter control(fileSystem, cutAfter);
            session.run(batch, &control);
            QVERIFY(control.cut);
        }
        QVERIFY2(fileSystem.remount(), qPrintable(fileSystem.whyNot()));
        // Some renames or copies reached the disk, those before the last commit at least.
        const auto madeOnDisk = [&] {
            int made = 0;
            for (const QByteArray& name : TempFolder::namesIn(folder))
                made += name.startsWith("MPQ");
            return made;
        };
        QVERIFY(madeOnDisk() >= cutAfter);

        const BatchSession session(store);
        const std::optional<UndoTask> task = session.prepareUndo(folder);
        QVERIFY2(task, "the journal on the disk knows of nothing the batch did");
        session.undo(*task);
        QCOMPARE(TempFolder::namesIn(folder), names);
        for (const QByteArray& name : names)
            QCOMPARE(readWholeFileAt(folder + '/' + name), name);
    }
};

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_power_cut.moc"
