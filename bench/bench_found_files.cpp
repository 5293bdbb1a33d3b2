// The found-files rebuild after a pattern change on a large folder, against the bare
// directory read that any listing of that folder must do.
#include "found_files_list.h"
#include "main_window.h"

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

void BM_FoundFilesRebuild(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tavrel::main_window::MainWindow window({folderWithFiles(n), {}});
    const auto& c = window.controls();
    // Two patterns that both admit every file, so that each change is a real change.
    const QString patterns[] = {u"*.jpg"_s, u"*.jp?"_s};
    int turn = 0;
    for (auto _ : state) {
        c.text1->setText(patterns[turn ^= 1]);
        benchmark::DoNotOptimize(c.label2->text());
    }
    if (c.list1->count() != n || c.label2->text() != QString::number(n))
        state.SkipWithError("the rebuild did not list every file");
}

} // namespace

BENCHMARK(BM_ReadDirFloor)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundFilesRebuild)->Arg(32767)->Unit(benchmark::kMillisecond);
