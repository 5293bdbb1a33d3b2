// The floor a durable copy batch is measured against: the least any copier must do to
// have every copy's data on disk, a bare copy_file_range of each file and one syncfs
// for the whole folder at the end. BM_CopyBatch/1000 (64 KiB files, in the batch's own
// benchmark) is compared with it in the same run.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kFileSize = 64 * 1024;

// A folder of n files of 64 KiB, written to disk before the timed region starts.
struct SourceFolder {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QByteArray path = QFile::encodeName(dir->path());
    std::vector<QByteArray> names;
    std::vector<QByteArray> newNames;

    explicit SourceFolder(int n)
    {
        const QByteArray content(static_cast<qsizetype>(kFileSize), 'd');
        char name[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "file_%05d.dat", i);
            names.emplace_back(name);
            std::snprintf(name, sizeof name, "MPQ%05d.dat", i);
            newNames.emplace_back(name);
            const int fd =
                ::open((path + '/' + names.back()).constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (::write(fd, content.constData(), kFileSize) != ssize_t(kFileSize))
                std::perror("write");
            ::close(fd);
        }
        const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        ::syncfs(dirFd);
        ::close(dirFd);
    }
};

void BM_CopyDurableFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<SourceFolder>(n);
        state.ResumeTiming();
        const int dirFd = ::open(folder->path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < n; ++i) {
            const int from = ::openat(dirFd, folder->names[i].constData(), O_RDONLY | O_CLOEXEC);
            const int to = ::openat(dirFd, folder->newNames[i].constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok = ok && from >= 0 && to >= 0;
            while (::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0) > 0) {
            }
            ::close(to);
            ::close(from);
        }
        ok = ok && ::syncfs(dirFd) == 0;
        ::close(dirFd);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("a copy could not be made");
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_CopyDurableFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
