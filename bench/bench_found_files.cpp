// Listing a large folder, against the bare directory read that any listing of that
// folder must do: a pattern change on a folder already listed, opening the folder
// (Dir1 and File1 from one fresh read), and the found-files rebuild from a fresh read
// (as at the end of a batch), also in the natural order; a pattern change with
// companion files grouped; and the list put in an order set by hand.
#include "engine/folder_listing.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using tavrel::main_window::kListCapacity;

namespace {

// One folder of n empty files, made once per kind and size for the whole run: the file
// for each k of 0 to n - 1 is named by nameOf, and they are created out of order.
const QByteArray& folderOf(QByteArray (*nameOf)(int k), int n)
{
    static std::map<std::pair<QByteArray (*)(int), int>, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<std::pair<QByteArray (*)(int), int>, QByteArray> paths;
    const auto kind = std::make_pair(nameOf, n);
    auto& dir = folders[kind];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        paths[kind] = QFile::encodeName(dir->path());
        for (int i = 0; i < n; ++i) {
            const QByteArray name = nameOf((i * 7919) % n);
            const int fd = ::open((paths[kind] + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
    }
    return paths[kind];
}

// Mixed case and a spread of names.
QByteArray photoName(int k)
{
    return (k % 3 ? "Foto_" : "foto_") + QByteArray::number(k) + (k % 2 ? ".jpg" : ".JPG");
}

// A camera's files: groups of a JPEG, its RAW and a sidecar of either style.
QByteArray cameraName(int k)
{
    const int shot = k / 3;
    const char* ending = k % 3 == 0 ? ".JPG" : k % 3 == 1 ? ".CR2" : shot % 2 ? ".xmp" : ".CR2.xmp";
    return "IMG_" + QByteArray::number(shot) + ending;
}

const QByteArray& folderWithFiles(int n)
{
    return folderOf(photoName, n);
}

// Names of the same kind, in a folder of their own that another program writes into.
QByteArray writtenPhotoName(int k)
{
    return 'w' + photoName(k);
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

// An empty folder to step away to, so that each opening reads afresh.
const QByteArray& emptyFolder()
{
    static QTemporaryDir dir;
    static const QByteArray path = QFile::encodeName(dir.path());
    return path;
}

int expectedCount(int n)
{
    return std::min(n, kListCapacity);
}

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

// Pattern changes in the window, timed: two patterns that both admit every JPEG, so that
// each change is a real change.
void changePatterns(benchmark::State& state, const tavrel::main_window::MainWindowControls& c)
{
    const QString patterns[] = {u"*.jpg"_s, u"*.jp?"_s};
    int turn = 0;
    c.text1->setText(patterns[turn]);
    for (auto _ : state) {
        c.text1->setText(patterns[turn ^= 1]);
        benchmark::DoNotOptimize(c.label2->text());
    }
}

void BM_PatternChange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderWithFiles(n), {}});
    const auto& c = window.controls();
    changePatterns(state, c);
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
    changePatterns(state, c);
    if (c.list1->count() != n || c.file1->found().numberCount() != (n + 2) / 3)
        state.SkipWithError("the groups did not list every file");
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
BENCHMARK(BM_ManualOrderMove)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFolder)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundFilesRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalOrderRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
