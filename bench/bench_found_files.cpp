// Listing a large folder, against the bare directory read that any listing of that
// folder must do: a pattern change on a folder already listed, the first pattern change
// after the window opened on the folder, opening the folder (Dir1 and File1 from one
// fresh read), and the found-files rebuild from a fresh read (as at the end of a batch),
// also in the natural order; a pattern change while another program writes into the
// folder, one with companion files grouped, and the list put in an order set by hand.
#include "bench_folders.h"
#include "engine/folder_listing.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <dirent.h>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using tavrel::main_window::kListCapacity;

namespace {

int expectedCount(int n)
{
    return std::min(n, kListCapacity);
}

// Another program writing into a folder: a new file every millisecond, until stopped.
class FolderWriter {
public:
    explicit FolderWriter(QByteArray folder)
        : m_folder(std::move(folder)), m_thread([this](std::stop_token stop) { write(stop); })
    {
    }
    ~FolderWriter()
    {
        m_thread.request_stop();
        m_thread.join();
        for (int i = 0; i < m_written; ++i)
            ::unlink(nameOf(i).constData());
    }
    int written() const { return m_written; }

private:
    QByteArray nameOf(int i) const { return m_folder + "/novo_" + QByteArray::number(i) + ".jpg"; }
    void write(std::stop_token stop)
    {
        auto next = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            const int fd = ::open(nameOf(m_written).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
            ++m_written;
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    }
    QByteArray m_folder;
    std::atomic<int> m_written{0};
    std::jthread m_thread;
};

void BM_ReadDirFloor(benchmark::State& state)
{
    const QByteArray& folder = folderWithFiles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.constData());
        int count = 0;
        while (const dirent* entry = ::readdir(dir)) {
            benchmark::DoNotOptimize(entry->d_name[0]);
            ++count;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(count);
    }
}

void BM_PatternChange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderWithFiles(n), {}});
    const auto& c = window.controls();
    // Two patterns that both admit every file, so that each change is a real change.
    const QString patterns[] = {u"*.jpg"_s, u"*.jp?"_s};
    int turn = 0;
    c.text1->setText(patterns[turn]);
    for (auto _ : state) {
        c.text1->setText(patterns[turn ^= 1]);
        benchmark::DoNotOptimize(c.label2->text());
    }
    if (c.list1->count() != expectedCount(n))
        state.SkipWithError("the pattern change did not list every file");
}

// A pattern change while another program writes 1,000 files a second into the folder, as
// a user types: the event loop runs between the keys (untimed, a tenth of a second, as
// between a typist's keys), and the list follows the folder there. Read against
// BM_PatternChange of the same size, in a quiet folder.
void BM_PatternChangeWhileWritten(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& folder = folderOf(writtenPhotoName, n);
    tavrel::main_window::MainWindow window({folder, {}});
    const auto& c = window.controls();
    const QString patterns[] = {u"*.jpg"_s, u"*.jp?"_s};
    int turn = 0;
    c.text1->setText(patterns[turn]);
    FolderWriter writer(folder);
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer between;
        between.start();
        while (between.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        c.text1->setText(patterns[turn ^= 1]);
        benchmark::DoNotOptimize(c.label2->text());
    }
    state.counters["filesWritten"] = writer.written();
    if (c.list1->count() != expectedCount(n))
        state.SkipWithError("the pattern change did not list every file");
}

// The same pattern change with companions sharing their numbers: the JPEGs found, each
// with its RAW and sidecar, the list showing every file of every group.
void BM_CompanionGrouping(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderOf(cameraName, n), {}});
    const auto& c = window.controls();
    // Straight on the model: the bench leaves the user's stored choice alone.
    c.file1->setCompanions(true);
    const QString patterns[] = {u"*.jpg"_s, u"*.jp?"_s};
    int turn = 0;
    c.text1->setText(patterns[turn]);
    for (auto _ : state) {
        c.text1->setText(patterns[turn ^= 1]);
        benchmark::DoNotOptimize(c.label2->text());
    }
    if (c.list1->count() != n || c.file1->found().numberCount() != (n + 2) / 3)
        state.SkipWithError("the groups did not list every file");
}

// The first pattern change once the window has opened on the folder, as `tavrel FOLDER`
// opens it (its first list made) and its events are done: what the first key typed
// costs, against BM_PatternChange, what every later key does.
void BM_FirstPatternChange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& folder = folderWithFiles(n);
    bool listed = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<tavrel::main_window::MainWindow>(
            tavrel::main_window::MainWindowOptions{folder, {}, true});
        const auto& c = window->controls();
        // Opened: the work it does beside the window thread after its first list is over.
        while (!c.file1->listing()->isOrdered())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
        c.text1->setText(u"*.jpg"_s);
        benchmark::DoNotOptimize(c.label2->text());
        state.PauseTiming();
        listed = listed && c.list1->count() == expectedCount(n);
        window.reset();
        state.ResumeTiming();
    }
    if (!listed)
        state.SkipWithError("the first pattern change did not list every file");
}

// A move in the preview, as far as the list takes it: the listed files' names with the
// last moved to the top (Ctrl+End and Ctrl+Home by turns), put in that order by hand.
// Read against BM_PatternChange of the same size: both list every file anew.
void BM_ManualOrderMove(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderWithFiles(n), {}});
    const auto& c = window.controls();
    c.text1->setText(u"*.jp?"_s);
    std::vector<QByteArray> names = c.file1->found().names();
    bool ok = true;
    for (auto _ : state) {
        std::rotate(names.rbegin(), names.rbegin() + 1, names.rend());
        ok = c.file1->setManualOrder(names) && ok;
    }
    if (!ok || c.list1->count() != expectedCount(n) || c.file1->found().names() != names)
        state.SkipWithError("the manual order did not list every file");
}

void BM_OpenFolder(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& folder = folderWithFiles(n);
    tavrel::main_window::MainWindow window({emptyFolder(), {}});
    const auto& c = window.controls();
    for (auto _ : state) {
        state.PauseTiming();
        c.dir1->setFolder(emptyFolder());
        state.ResumeTiming();
        c.dir1->setFolder(folder);
        benchmark::DoNotOptimize(c.label2->text());
    }
    if (c.list1->count() != expectedCount(n))
        state.SkipWithError("opening the folder did not list every file");
}

void BM_FoundFilesRebuild(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderWithFiles(n), {}});
    const auto& c = window.controls();
    for (auto _ : state) {
        c.file1->relist();
        benchmark::DoNotOptimize(c.label2->text());
    }
    if (c.list1->count() != expectedCount(n) ||
        c.label2->text() != QString::number(expectedCount(n)))
        state.SkipWithError("the rebuild did not list every file");
}

// The found-files listing in the natural order from a fresh read: the names read, their
// natural keys made and the matching files sorted by them.
void BM_NaturalOrderRebuild(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& folder = folderWithFiles(n);
    const tavrel::engine::FilePattern pattern(u"*.jpg"_s);
    const tavrel::engine::OrderChoice natural{tavrel::engine::FileOrder::Natural, false};
    std::vector<quint32> found;
    std::shared_ptr<tavrel::engine::FolderListing> listing;
    for (auto _ : state) {
        // The listing before is let go untimed: closing its folder watch waits on the
        // kernel for as long as it likes, whatever the order.
        state.PauseTiming();
        listing.reset();
        state.ResumeTiming();
        listing = tavrel::engine::FolderListing::read(folder);
        found = listing->matching(pattern, natural);
        benchmark::DoNotOptimize(found.data());
    }
    if (int(found.size()) != expectedCount(n))
        state.SkipWithError("the natural order did not list every file");
}

} // namespace

BENCHMARK(BM_ReadDirFloor)->Arg(32767)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternChange)->Arg(32767)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternChangeWhileWritten)->Arg(100000)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanionGrouping)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPatternChange)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ManualOrderMove)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFolder)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundFilesRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalOrderRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
