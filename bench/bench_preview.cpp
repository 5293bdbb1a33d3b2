// The opening of the preview on a large folder, as the window does it: one read of the
// folder, the batch played through against it, and the preview window built, shown and
// painted once. It compares with BM_RenameFloor, the bare renames of a folder of the same
// size, which the batch the preview shows cannot go below.
#include "engine/batch_session.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One folder of n empty files named in list order, made once for the whole run (the
// preview changes nothing), and the request the window makes for all of them, with the
// inodes its list gives it from the folder's read.
struct PreviewFolder {
    QTemporaryDir dir;
    tavrel::engine::BatchRequest request;

    explicit PreviewFolder(int n)
    {
        request.start = tavrel::engine::StartNumber{0, 5};
        request.initialCode = QStringLiteral("MPQ");
        request.customExtension = QStringLiteral("MPQ");
        request.folder = QFile::encodeName(dir.path());
        char name[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "file_%05d.dat", i);
            request.names.emplace_back(name);
            const int fd = ::open((request.folder + '/' + name).constData(),
                                  O_CREAT | O_WRONLY | O_EXCL | O_CLOEXEC, 0644);
            struct stat st {};
            ::fstat(fd, &st);
            request.inodes.push_back(st.st_ino);
            ::close(fd);
        }
    }
};

const PreviewFolder& previewFolder(int n)
{
    static std::unique_ptr<PreviewFolder> folder;
    if (!folder || static_cast<int>(folder->request.names.size()) != n)
        folder = std::make_unique<PreviewFolder>(n);
    return *folder;
}

// The offscreen platform warns about every size-gripped dialog it shows; the warning
// says nothing about the preview.
QtMessageHandler otherMessages = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")) && otherMessages)
        otherMessages(type, context, text);
}

// Notes whether the table's rows were painted.
class PaintSeen final : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

void BM_Preview(benchmark::State& state)
{
    otherMessages = qInstallMessageHandler(dropSizeHintWarnings);
    const int n = static_cast<int>(state.range(0));
    const tavrel::engine::BatchRequest& request = previewFolder(n).request;
    bool ok = true;
    for (auto _ : state) {
        tavrel::engine::Preview preview = tavrel::engine::BatchSession().plan(request);
        const bool allRenamed =
            preview.report.files.size() == size_t(n) &&
            preview.report.files.back().outcome == tavrel::engine::FileOutcome::Renamed &&
            preview.report.files.back().newName ==
                "MPQ" + QByteArray::number(n - 1).rightJustified(5, '0') + ".dat";
        auto window =
            std::make_unique<tavrel::preview_window::PreviewWindow>(std::move(preview), nullptr);
        PaintSeen painted;
        window->table()->viewport()->installEventFilter(&painted);
        window->show();
        // The first paint of the window and its visible rows.
        QApplication::processEvents();
        state.PauseTiming();
        ok = ok && allRenamed && painted.seen;
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("the preview did not paint every file renamed");
    state.SetItemsProcessed(state.iterations() * n);
    qInstallMessageHandler(otherMessages);
}

} // namespace

BENCHMARK(BM_Preview)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
