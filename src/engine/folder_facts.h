// The facts the orders by date and size need, read for every file of a listing: one
// status call per file, and for the order by date taken the file's metadata, read on
// several threads. Dates already read are kept, by file identity, for the program's run.
#pragma once

#include "engine/batch_control.h"
#include "engine/file_order.h"
#include "engine/folder_listing.h"
#include "platform/files/file_facts.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace tavrel::engine {

// The dates taken already read, by the identity of the file they were read from (its
// device, inode, size and modification time): a file that changes or is replaced is read
// again, the others never. "No date" is kept too.
class DateTakenCache {
public:
    // Nothing when the file was never read; else what it held (maybe no date).
    std::optional<std::optional<platform::WallClock>>
    find(const platform::FileIdentity& identity) const;
    void store(const platform::FileIdentity& identity, std::optional<platform::WallClock> date);
    size_t size() const { return m_dates.size(); }

private:
    struct Hash {
        size_t operator()(const platform::FileIdentity& identity) const;
    };
    std::unordered_map<platform::FileIdentity, std::optional<platform::WallClock>, Hash> m_dates;
};

struct FolderFacts {
    std::vector<OrderFacts> files; // by the listing's positions; empty when cancelled
    bool cancelled = false;        // the order in force stays
    int filesRead = 0;             // files whose metadata was read, not found in the cache
    int threads = 0;               // the threads that read them
};

// The facts of every file of the listing, with its date taken when withDates (which the
// order by date taken needs: without it every file's date is the same). Blocks
// until done: run it beside the window's thread. The control, when given, is asked
// between files whether to stop and told the progress (filesDone of fileCount), both
// from the calling thread. The cache is read by the reading threads and filled by the
// calling thread when they are done: one reading at a time may use it.
FolderFacts readFolderFacts(const FolderListing& listing, bool withDates, DateTakenCache& cache,
                            BatchControl* control = nullptr);

// The threads a reading uses: one per core, at most eight.
int dateReadingThreads();

} // namespace tavrel::engine
