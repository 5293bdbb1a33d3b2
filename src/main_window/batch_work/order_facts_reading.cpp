/*
 * Reads the facts of a listing's files through the batch runner and returns them once the work has
 * ended, so the caller sees a plain call although the event loop runs meanwhile.
 */
#include "main_window/batch_work/order_facts_reading.h"

#include "main_window/batch_work/batch_controller.h"
#include "main_window/batch_work/batch_lock.h"
#include "main_window/batch_work/batch_runner.h"
#include "texts/batch_messages.h"

namespace tavrel::main_window {

OrderFactsReading::OrderFactsReading(BatchController& batches)
    : m_batches(batches), m_cache(std::make_shared<engine::DateTakenCache>())
{
}

std::optional<std::vector<engine::OrderFacts>>
OrderFactsReading::operator()(const engine::FolderListing& listing, bool withDates)
{
    // After a batch the list is read again while the window is still locked.
    const bool lockHere = !m_batches.lock().isLocked();
    // A lock the caller already holds is left in place at the end, too.
    if (lockHere)
        m_batches.lock().lock();
    // The worker fills this by reference; runWork waits for its thread, so nothing writes here
    // afterwards.
    engine::FolderFacts facts;
    m_batches.runner().runWork(
        texts::factsProgressTitle(withDates), static_cast<int>(listing.fileCount()), false,
        [&](engine::BatchControl& control) {
            facts = engine::readFolderFacts(listing, withDates, *m_cache, &control);
        });
    if (lockHere)
        m_batches.lock().unlock();
    if (facts.cancelled)
        return std::nullopt;
    return std::move(facts.files);
}

} // namespace tavrel::main_window
