// Listing a large folder, against the bare directory read that any listing of that
// folder must do: a pattern change on a folder already listed, opening the folder
// (Dir1 and File1 from one fresh read), and the found-files rebuild from a fresh read
// (as at the end of a batch), also in the natural order; and a pattern change with
// companion files grouped.
#include "engine/folder_listing.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using tavrel::main_window::kListCapacity;

namespace {

// One folder of n empty files, made once per size for the whole run.
const QByteArray& folderWithFiles(int n)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QByteArray> paths;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        paths[n] = QFile::encodeName(dir->path());
        for (int i = 0; i < n; ++i) {
            // Mixed case and a spread of names, created out of order.
            const int k = (i * 7919) % n;
            const QByteArray name =
                (k % 3 ? "Foto_" : "foto_") + QByteArray::number(k) + (k % 2 ? ".jpg" : ".JPG");
            const int fd = ::open((paths[n] + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
    }
    return paths[n];
}

// One folder of n empty files of a camera: groups of a JPEG, its RAW and a sidecar of
// either style, made once per size for the whole run.
const QByteArray& cameraFolder(int n)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QByteArray> paths;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        paths[n] = QFile::encodeName(dir->path());
        for (int i = 0; i < n; ++i) {
            const int k = (i * 7919) % n;
            const int shot = k / 3;
            const char* ending = k % 3 == 0   ? ".JPG"
                                 : k % 3 == 1 ? ".CR2"
                                 : shot % 2   ? ".xmp"
                                              : ".CR2.xmp";
            const QByteArray name = "IMG_" + QByteArray::number(shot) + ending;
            const int fd = ::open((paths[n] + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
    }
    return paths[n];
}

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

// The same pattern change with companions sharing their numbers: the JPEGs found, each
// with its RAW and sidecar, the list showing every file of every group.
void BM_CompanionGrouping(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({cameraFolder(n), {}});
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
BENCHMARK(BM_CompanionGrouping)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFolder)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundFilesRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalOrderRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
