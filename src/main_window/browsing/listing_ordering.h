// The whole listing put in the found-files order beside the window's thread, once its
// first list is shown, so that no key typed later pays for the sort: the first list of a
// folder sorts only what it shows, and every list after it only filters the ordered
// listing. The order comes back to the window's thread through a queued call; a list
// wanted before that waits for it, since it would have to make the same sort itself.
#pragma once

#include "engine/folder_listing.h"

#include <QObject>
#include <future>
#include <memory>

namespace tavrel::main_window {

class ListingOrdering : public QObject {
    Q_OBJECT
public:
    explicit ListingOrdering(QObject* parent = nullptr);
    // Waits for the work under way, which reads its listing.
    ~ListingOrdering() override;

    // Starts ordering the listing beside the window's thread, unless it is ordered or
    // being ordered already, or not listed yet.
    void start(const std::shared_ptr<engine::FolderListing>& listing);
    // Gives the listing its order when it is the one being ordered, waiting for the
    // work to end: called before the listing is filtered again.
    void finish(const std::shared_ptr<engine::FolderListing>& listing);

private:
    void takeWhenDone(quint64 work);
    void take();

    std::shared_ptr<engine::FolderListing> m_listing;
    std::future<engine::ListingOrder> m_work;
    quint64 m_works = 0; // works started, so that a late call is told from the last one's
};

} // namespace tavrel::main_window
