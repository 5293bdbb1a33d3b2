/*
 * Reads the facts an order sorts by, showing progress, and hands them to the caller, which does
 * the sorting.
 */
#include "cli/order_facts.h"

#include "cli/progress_line.h"
#include "engine/folder_facts.h"
#include "texts/batch_messages.h"

namespace tavrel::cli {

std::optional<std::vector<engine::OrderFacts>> readOrderFacts(const engine::FolderListing& listing,
                                                              engine::FileOrder order, bool quiet)
{
    // An empty vector lets the caller go on; nullopt would make it end the run.
    if (!engine::needsFacts(order))
        return std::vector<engine::OrderFacts>();
    const bool withDates = engine::needsDates(order);
    engine::DateTakenCache cache;
    ProgressLine progress(texts::factsProgressTitle(withDates), false, !quiet);
    engine::FolderFacts facts = engine::readFolderFacts(listing, withDates, cache, &progress);
    progress.finish();
    if (facts.cancelled)
        return std::nullopt;
    // A member of a local is not moved by a plain return: without std::move the vector would be
    // copied.
    return std::move(facts.files);
}

} // namespace tavrel::cli
