// What the orders by date and size read of a listing's files, read as a batch runs:
// beside the window's thread, the window locked, with the progress dialog after a
// moment and its Cancelar. The dates taken already read are kept for the program's run.
#pragma once

#include "engine/file_order.h"
#include "engine/folder_facts.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavrel::main_window {

class BatchController;

class OrderFactsReading {
public:
    explicit OrderFactsReading(BatchController& batches);

    // Nothing when the user cancelled.
    std::optional<std::vector<engine::OrderFacts>> operator()(const engine::FolderListing& listing,
                                                              bool withDates);

private:
    BatchController& m_batches;
    // Shared by the copies a std::function makes of this reader.
    std::shared_ptr<engine::DateTakenCache> m_cache;
};

} // namespace tavrel::main_window
