// The rename batch and the copy batch against the bare system calls that any renamer or
// copier of the same files must make: renameat2 for each file, and an open, create and
// copy_file_range for each copy; a copier whose copies are never seen half-written and
// survive a power cut also flushes their data before they get their names, and the
// names after. Every iteration works on a fresh folder, made and removed outside the
// timed region.
#include "engine/batch_session.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The request the window makes when Inicia is clicked, and a control that takes the
// progress as the window's does, so the batch is measured with all it does per file.
tavrel::engine::BatchRequest requestFor(const QByteArray& folder,
                                        const std::vector<QByteArray>& names,
                                        const std::vector<quint64>& inodes, bool copy)
{
    tavrel::engine::BatchRequest request;
    request.start = tavrel::engine::StartNumber{0, 5};
    request.initialCode = QStringLiteral("MPQ");
    request.customExtension = QStringLiteral("MPQ");
    request.copyMode = copy;
    request.folder = folder;
    request.names = names;
    request.inodes = inodes;
    return request;
}

class BenchControl final : public tavrel::engine::BatchControl {
public:
    bool cancelRequested() override { return m_cancel.load(std::memory_order_relaxed); }
    void progressed(const tavrel::engine::BatchProgress& progress) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last >= std::chrono::milliseconds(40)) {
            m_last = now;
            m_seen = progress.filesDone;
        }
    }

private:
    std::atomic<bool> m_cancel{false};
    std::chrono::steady_clock::time_point m_last{};
    int m_seen = 0;
};

// The batch session each batch runs through, as the window runs it: its undo journal
// in a state folder of the benchmark's own.
const tavrel::engine::BatchSession& session()
{
    static QTemporaryDir dir;
    static const tavrel::engine::BatchSession session{
        tavrel::engine::JournalStore(QFile::encodeName(dir.path()))};
    return session;
}

// Prepares the batch with its journal and runs it; false when it was not ready.
bool runInSession(const tavrel::engine::BatchRequest& request,
                  tavrel::engine::BatchControl& control)
{
    tavrel::engine::PreparedBatch batch = session().prepare(request);
    if (batch.state != tavrel::engine::PreparedBatch::State::Ready)
        return false;
    session().run(batch, &control);
    return true;
}

// A folder of n files of the given size, named in list order, and the names the batch
// gives them.
struct FreshFolder {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QByteArray path = QFile::encodeName(dir->path());
    std::vector<QByteArray> names;
    std::vector<QByteArray> newNames;
    // As the folder's read gives them to the window's list.
    std::vector<quint64> inodes;

    FreshFolder(int n, size_t size)
    {
        const QByteArray content(static_cast<qsizetype>(size), 'd');
        char name[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "file_%05d.dat", i);
            names.emplace_back(name);
            std::snprintf(name, sizeof name, "MPQ%05d.dat", i);
            newNames.emplace_back(name);
            const int fd =
                ::open((path + '/' + names.back()).constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (size > 0 && ::write(fd, content.constData(), size) != ssize_t(size))
                std::perror("write");
            struct stat st {};
            ::fstat(fd, &st);
            inodes.push_back(st.st_ino);
            ::close(fd);
        }
        // Start from a quiet disk, so that write-back of the set-up does not fall into
        // the timed region of one side only.
        const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        ::syncfs(dirFd);
        ::close(dirFd);
    }
};

// The size of every file the copy benchmarks copy, floors and batch alike.
constexpr size_t kCopiedBytes = 64 * 1024;

template <typename Work> void runOnFreshFolders(benchmark::State& state, size_t size, Work work)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<FreshFolder>(n, size);
        state.ResumeTiming();
        work(*folder);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

bool hasAll(const FreshFolder& folder, const std::vector<QByteArray>& names)
{
    const int dirFd = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY);
    bool all = true;
    for (const QByteArray& name : names)
        all = all && ::faccessat(dirFd, name.constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(dirFd);
    return all;
}

void BM_RenameFloor(benchmark::State& state)
{
    runOnFreshFolders(state, 0, [&](FreshFolder& folder) {
        const int dirFd = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (size_t i = 0; i < folder.names.size(); ++i)
            ::renameat2(dirFd, folder.names[i].constData(), dirFd, folder.newNames[i].constData(),
                        RENAME_NOREPLACE);
        ::close(dirFd);
    });
}

void BM_RenameBatch(benchmark::State& state)
{
    bool ok = true;
    runOnFreshFolders(state, 0, [&](FreshFolder& folder) {
        BenchControl control;
        const bool ran =
            runInSession(requestFor(folder.path, folder.names, folder.inodes, false), control);
        state.PauseTiming();
        ok = ok && ran && hasAll(folder, folder.newNames);
        state.ResumeTiming();
    });
    if (!ok)
        state.SkipWithError("the batch did not rename every file");
}

// Copies every file of the folder to its new name with bare calls; false when a file
// could not be opened or created.
bool copyEveryFile(const FreshFolder& folder, int dirFd)
{
    bool ok = true;
    for (size_t i = 0; i < folder.names.size(); ++i) {
        const int from = ::openat(dirFd, folder.names[i].constData(), O_RDONLY | O_CLOEXEC);
        const int to = ::openat(dirFd, folder.newNames[i].constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ok = ok && from >= 0 && to >= 0;
        while (::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0) > 0) {
        }
        ::close(to);
        ::close(from);
    }
    return ok;
}

void BM_CopyFloor(benchmark::State& state)
{
    bool ok = true;
    runOnFreshFolders(state, kCopiedBytes, [&](FreshFolder& folder) {
        const int dirFd = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = copyEveryFile(folder, dirFd) && ok;
        ::close(dirFd);
    });
    if (!ok)
        state.SkipWithError("a copy could not be made");
}

// Gives the unnamed file its name in the folder, as the batch does: by its descriptor
// where the process may, else through its /proc path.
bool linkUnnamed(int fd, int dirFd, const QByteArray& name)
{
    if (::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, path, dirFd, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// The least any copier must do whose copies are, as the batch's, never seen half-written
// and all on the disk when it ends: each file's data copied into an unnamed file of the
// folder, one syncfs for the data of all of them, then each linked to its name, and one
// flush of the folder for the names. The batch makes the same two flushes (the second
// one its journal's, which on a journalling file system such as ext4 or xfs commits the
// names with it), and its journal's own besides.
void BM_CopyDurableFloor(benchmark::State& state)
{
    bool ok = true;
    runOnFreshFolders(state, kCopiedBytes, [&](FreshFolder& folder) {
        const int dirFd = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::vector<int> copies;
        copies.reserve(folder.names.size());
        for (const QByteArray& name : folder.names) {
            const int from = ::openat(dirFd, name.constData(), O_RDONLY | O_CLOEXEC);
            const int to = ::openat(dirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
            ok = ok && from >= 0 && to >= 0;
            while (::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0) > 0) {
            }
            ::close(from);
            copies.push_back(to);
        }
        ok = ::syncfs(dirFd) == 0 && ok;
        for (size_t i = 0; i < copies.size(); ++i) {
            ok = linkUnnamed(copies[i], dirFd, folder.newNames[i]) && ok;
            ::close(copies[i]);
        }
        ok = ::fsync(dirFd) == 0 && ok;
        ::close(dirFd);
    });
    if (!ok)
        state.SkipWithError("a copy could not be made");
}

void BM_CopyBatch(benchmark::State& state)
{
    bool ok = true;
    runOnFreshFolders(state, kCopiedBytes, [&](FreshFolder& folder) {
        BenchControl control;
        const bool ran =
            runInSession(requestFor(folder.path, folder.names, folder.inodes, true), control);
        state.PauseTiming();
        ok = ok && ran && hasAll(folder, folder.newNames) && hasAll(folder, folder.names);
        state.ResumeTiming();
    });
    if (!ok)
        state.SkipWithError("the batch did not copy every file");
}

constexpr int kCopyIterations = 8;
constexpr int kCopyRepetitions = 9;

} // namespace

// Fresh folders of this size vary from one to the next: enough iterations even that out.
BENCHMARK(BM_RenameFloor)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RenameBatch)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CopyFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
// The durable floor and the batch run the same number of iterations, each on a fresh
// folder, so that each leaves the file system with as many files made and removed (whose
// freed inodes a new file's allocation has to pass over for a while), and in several
// repetitions, which the run interleaves at random with the other benchmarks'.
BENCHMARK(BM_CopyDurableFloor)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kCopyIterations)
    ->Repetitions(kCopyRepetitions);
BENCHMARK(BM_CopyBatch)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kCopyIterations)
    ->Repetitions(kCopyRepetitions);
