/*
 * Collects the size, modification time and, on request, the date taken of every file in a listing.
 * Worker threads claim runs of positions from a shared counter and write each file's facts into
 * its own slot, looking dates up in the cache but never changing it. Meanwhile the calling thread
 * reports progress and passes a cancel request on through a stop flag. Once the workers are
 * joined, it alone stores the new dates and copies the facts out in listing order.
 */
#include "engine/folder_facts.h"

#include "platform/files/photo_date.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavrel::engine {
namespace {

// A file's facts as one thread read them, before they join the cache.
struct ReadFile {
    OrderFacts facts;
    platform::FileIdentity identity;
    std::optional<platform::WallClock> date;
    bool readNow = false; // its metadata was read, not found in the cache
};

// How many files a thread takes at once from the shared counter.
constexpr size_t kBatch = 8;

} // namespace

std::optional<std::optional<platform::WallClock>>
DateTakenCache::find(const platform::FileIdentity& identity) const
{
    // The two layers of optional differ: an empty outer one means never read, an empty inner one
    // means read and found without a date.
    const auto found = m_dates.find(identity);
    if (found == m_dates.end())
        return std::nullopt;
    return found->second;
}

void DateTakenCache::store(const platform::FileIdentity& identity,
                           std::optional<platform::WallClock> date)
{
    m_dates.insert_or_assign(identity, date);
}

size_t DateTakenCache::Hash::operator()(const platform::FileIdentity& identity) const
{
    const std::hash<quint64> hash;
    size_t h = hash(identity.inode);
    const auto mix = [&h, &hash](quint64 value) {
        // The shifted h makes the result depend on the order of the fields, so equal values in two
        // fields don't cancel out as under a plain xor.
        h ^= hash(value) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(identity.device);
    mix(quint64(identity.size));
    mix(quint64(identity.modified.seconds));
    mix(quint64(identity.modified.nanoseconds));
    return h;
}

int dateReadingThreads()
{
    // hardware_concurrency() may return 0 when the count is unknown; one thread is used then. With
    // 16 cores the result is 8.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min(cores, 8u));
}

FolderFacts readFolderFacts(const FolderListing& listing, bool withDates, DateTakenCache& cache,
                            BatchControl* control)
{
    FolderFacts result;
    const size_t count = listing.fileCount();
    const platform::Descriptor folder = platform::openFolderForReading(listing.folder());
    // Sized before the threads start and never resized while they run; each slot has one writer,
    // so the slots need no lock.
    std::vector<ReadFile> files(count);
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;

    const auto readOne = [&](size_t position) {
        ReadFile& file = files[position];
        // The listing's names lie end to end without terminators, so a copy is needed to get a C
        // string.
        const QByteArray name = listing.fileBytes(quint32(position)).toByteArray();
        const std::optional<platform::FileFacts> facts =
            folder.isOpen() ? platform::readFileFacts(folder.get(), name.constData())
                            : std::nullopt;
        // The slot keeps its defaults, so a file that can't be read, or a folder that didn't open,
        // still yields an entry at its position.
        if (!facts)
            return;
        file.facts.known = true;
        file.facts.size = facts->size;
        file.facts.modifiedSeconds = facts->modifiedSeconds;
        file.facts.modifiedNanoseconds = facts->modifiedNanoseconds;
        if (!withDates)
            return;
        file.identity = platform::identityOf(*facts);
        // A cached "no date" enters this branch too, which spares a second read of the metadata.
        if (const auto cached = cache.find(file.identity)) {
            file.date = *cached;
        } else if (facts->regular) {
            file.date = platform::readPhotoDate(folder.get(), name.constData());
            file.readNow = true;
        }
        if (file.date) {
            file.facts.taken = *file.date;
            file.facts.takenStandIn = false;
        } else {
            // Without a date taken, the modification time serves in local time, and takenStandIn
            // keeps its default.
            file.facts.taken =
                platform::localWallClock(facts->modifiedSeconds, facts->modifiedNanoseconds);
        }
    };
    const auto work = [&] {
        for (;;) {
            // With 20 files the claims start at 0, 8 and 16; the next gets 24 and ends its thread.
            const size_t first = next.fetch_add(kBatch);
            if (first >= count || stop.load())
                break;
            const size_t end = std::min(count, first + kBatch);
            for (size_t p = first; p < end && !stop.load(); ++p) {
                readOne(p);
                done.fetch_add(1);
            }
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };

    // No more threads than batches: 20 files need at most 3, and an empty listing still starts
    // one, which ends at once.
    result.threads = int(std::min<size_t>(size_t(dateReadingThreads()),
                                          std::max<size_t>(1, (count + kBatch - 1) / kBatch)));
    std::vector<std::thread> threads;
    // Set before the first thread starts, since a thread may finish and count itself off
    // immediately.
    running = result.threads;
    for (int i = 0; i < result.threads; ++i)
        threads.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            // The control is called without the lock, so a slow callback doesn't hold up workers
            // that are finishing.
            lock.unlock();
            if (control) {
                control->progressed({int(done.load()), int(count), 0, 0});
                if (control->cancelRequested())
                    stop.store(true);
            }
            lock.lock();
            finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; });
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    // What was read is kept even when cancelled: asking again reads only the rest.
    for (const ReadFile& file : files) {
        if (file.readNow) {
            cache.store(file.identity, file.date);
            ++result.filesRead;
        }
    }
    // A cancel noticed after the last file was read still counts: files stays empty, while
    // filesRead and threads are filled in.
    if (stop.load()) {
        result.cancelled = true;
        return result;
    }
    // The loop can end without having reported the last files, so the full count is sent here.
    if (control)
        control->progressed({int(count), int(count), 0, 0});
    result.files.reserve(count);
    for (ReadFile& file : files)
        result.files.push_back(file.facts);
    return result;
}

} // namespace tavrel::engine
