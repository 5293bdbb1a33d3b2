/*
 * Turns a listing into the positions of its matching files in the chosen order. The orders by name
 * go straight to the listing; the others first read the facts of the files, which can take long
 * and can be cancelled, and then sort by them.
 */
#include "cli/list_order.h"

#include "cli/progress_line.h"
#include "engine/folder_facts.h"
#include "texts/batch_messages.h"

namespace tavrel::cli {
namespace {

// The sequence here is the one orderNames() returns. An order missing from it is refused by
// isKnownOrder().
constexpr engine::FileOrder kOrders[] = {
    engine::FileOrder::Alphabetical, engine::FileOrder::Natural, engine::FileOrder::DateTaken,
    engine::FileOrder::Modified,     engine::FileOrder::Size,
};

bool needsFacts(engine::FileOrder order)
{
    return order == engine::FileOrder::DateTaken || order == engine::FileOrder::Modified ||
           order == engine::FileOrder::Size;
}

} // namespace

QStringList orderNames()
{
    QStringList names;
    for (const engine::FileOrder order : kOrders)
        names << engine::orderWord(order);
    return names;
}

bool isKnownOrder(const QString& name)
{
    // The comparison is exact, upper and lower case included.
    return orderNames().contains(name);
}

std::optional<std::vector<quint32>> orderedFiles(engine::FolderListing& listing,
                                                 const engine::FilePattern& pattern,
                                                 engine::OrderChoice choice, bool quiet,
                                                 size_t* matched)
{
    if (!needsFacts(choice.order))
        return listing.matching(pattern, choice, {}, matched);
    // Only the order by date taken asks for those dates; the modification time and the size do
    // without them.
    const bool withDates = choice.order == engine::FileOrder::DateTaken;
    engine::DateTakenCache cache;
    ProgressLine progress(texts::factsProgressTitle(withDates), false, !quiet);
    const engine::FolderFacts facts = engine::readFolderFacts(listing, withDates, cache, &progress);
    progress.finish();
    // A cancelled reading leaves matched unset.
    if (facts.cancelled)
        return std::nullopt;
    return listing.matching(pattern, choice, facts.files, matched);
}

} // namespace tavrel::cli
