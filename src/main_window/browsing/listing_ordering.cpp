#include "main_window/browsing/listing_ordering.h"

namespace tavrel::main_window {

ListingOrdering::ListingOrdering(QObject* parent) : QObject(parent) {}

ListingOrdering::~ListingOrdering()
{
    if (m_work.valid())
        m_work.wait();
}

void ListingOrdering::start(const std::shared_ptr<engine::FolderListing>& listing)
{
    if (!listing || !listing->isListed() || listing->isOrdered() ||
        (listing == m_listing && m_work.valid()))
        return;
    // The work for a listing left meanwhile (another folder) ends first: it is short,
    // and one sort at a time keeps the memory of one.
    if (m_work.valid())
        m_work.wait();
    m_listing = listing;
    const quint64 work = ++m_works;
    // The worker reads only what the listing never changes once listed; the listing's
    // own thread takes the order.
    const std::shared_ptr<const engine::FolderListing> held = listing;
    m_work = std::async(std::launch::async, [this, held, work] {
        engine::ListingOrder order = held->workOutOrder();
        QMetaObject::invokeMethod(
            this, [this, work] { takeWhenDone(work); }, Qt::QueuedConnection);
        return order;
    });
}

void ListingOrdering::finish(const std::shared_ptr<engine::FolderListing>& listing)
{
    if (listing && listing == m_listing && m_work.valid())
        take();
}

void ListingOrdering::takeWhenDone(quint64 work)
{
    // The call comes as the work returns; a finish() may have taken its order already,
    // or another listing's work begun.
    if (work == m_works && m_work.valid())
        take();
}

void ListingOrdering::take()
{
    engine::ListingOrder order = m_work.get();
    const std::shared_ptr<engine::FolderListing> listing = std::move(m_listing);
    if (!listing->isOrdered())
        listing->takeOrder(std::move(order));
}

} // namespace tavrel::main_window
