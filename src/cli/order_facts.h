// What the orders by date and size read of every file before tavrel-cli lists the found
// files, with a progress line on a terminal.
#pragma once

#include "engine/file_order.h"
#include "engine/folder_listing.h"

#include <optional>
#include <vector>

namespace tavrel::cli {

// Nothing to read (an empty vector) for the orders by name; nothing at all when a stop
// signal came while the facts were read.
std::optional<std::vector<engine::OrderFacts>> readOrderFacts(const engine::FolderListing& listing,
                                                              engine::FileOrder order, bool quiet);

} // namespace tavrel::cli
