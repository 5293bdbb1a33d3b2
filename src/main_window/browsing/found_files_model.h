// File1: the found-files listing as a model. It owns the folder, the pattern, the order
// the numbers follow, the kept listing of the folder and the found files the engine
// selects from it, and serves List1 as its view. Another pattern filters the kept
// listing; the folder is read again only once it may have changed. Every change of
// folder, pattern or order, and every relist, resets the model in one step; Label2
// follows the resets. What an order needs to read of the files is read before the reset
// begins, never inside it. With companions, each found file comes with the files that
// share its number, and those show indented under it. The order the user sets by hand
// (moving files in the preview) holds while the list lists the same files.
#pragma once

#include "engine/companion_groups.h"
#include "engine/file_order.h"
#include "engine/file_pattern.h"
#include "engine/folder_listing.h"
#include "engine/found_files.h"
#include "main_window/browsing/listing_ordering.h"

#include <QAbstractListModel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrel::main_window {

using engine::kListCapacity;

class FoundFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FoundFilesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QByteArray folder() const { return m_folder; }
    // Lists another folder; nothing happens when it is the current one. A listing of
    // that folder just read (by Dir1) is taken as it is, not read again.
    void setFolder(const QByteArray& folder,
                   std::shared_ptr<engine::FolderListing> justRead = nullptr);

    QString pattern() const { return m_patternText; }
    // Applies another pattern and lists anew; nothing happens when it is the current
    // one. A pattern the form refuses (a folder separator in it) is refused (false), and
    // the previous one stays in force.
    bool setPattern(const QString& pattern);

    // The order of the table in force; under a manual order, the one it came back to.
    engine::OrderChoice order() const { return m_order; }
    // Lists in another order (or in the same one, when a manual order is in force). An
    // order by date or size first reads what it needs of every file; when that reading
    // is cancelled, the order in force stays (false).
    bool setOrder(engine::OrderChoice order);

    // Lists the files in the order the user set by hand: the names of the listed files,
    // every one of them, in their new order (with companions, a group's first file
    // places it). Refused (false), the list as it was, when the names are not those of
    // the listed files. The order holds while the list lists the same files; when a new
    // reading of the folder finds other files, or another pattern or the companions'
    // choice lists others, the order of the table comes back.
    bool setManualOrder(const std::vector<QByteArray>& names);
    bool hasManualOrder() const { return m_manual.has_value(); }
    // Whether the last reset dropped the manual order because the files changed (not
    // because another folder was opened, or another order chosen).
    bool manualOrderDropped() const { return m_manualDropped; }

    // Reads what the orders by date and size need of the listing's files, beside the
    // window's thread; nothing when the user cancelled. Without a reader those orders
    // fall back to the names.
    using FactsReader = std::function<std::optional<std::vector<engine::OrderFacts>>(
        const engine::FolderListing& listing, bool withDates)>;
    void setFactsReader(FactsReader reader) { m_readFacts = std::move(reader); }

    bool companions() const { return m_companions; }
    // Lists each found file with its companions, or each file on its own; nothing happens
    // when that is how it lists already.
    void setCompanions(bool on);

    // The folder, pattern, order and companions to start from, listed only at the first
    // change or relist: the window starts with an empty list.
    void setStart(const QByteArray& folder, const QString& pattern, engine::OrderChoice order,
                  std::shared_ptr<engine::FolderListing> justRead = nullptr,
                  bool companions = false);

    // Reads the folder again and lists what the pattern finds there.
    void relist();
    // Lists from a reading of the folder just made (by Dir1, after another program changed
    // the folder); a reading of another folder is ignored.
    void takeListing(std::shared_ptr<engine::FolderListing> listing);
    // While the folder is followed by a watch that brings a new reading within a moment,
    // a pattern change filters the kept listing even when it is out of date, so that
    // typing stays quick while another program writes into the folder; otherwise the
    // folder is read again first.
    void setFolderFollowed(bool followed) { m_followed = followed; }
    // Reads the folder again now when the kept listing may be out of date: before a batch
    // or a preview plans from it.
    void bringUpToDate();
    // Lists what the pattern finds in the kept listing, read anew only once the folder
    // may have changed.
    void list();

    int count() const { return static_cast<int>(m_found.positions.size()); }
    platform::FileName at(int row) const
    {
        return m_listing->fileName(m_found.positions[static_cast<size_t>(row)]);
    }
    // The listing the rows come from (null before the first list, or when the folder
    // could not be read) and the found files in it.
    const std::shared_ptr<engine::FolderListing>& listing() const { return m_listing; }
    const engine::FoundFiles& found() const { return m_found; }
    // How many files match the pattern beyond the list's capacity.
    qsizetype leftOut() const { return m_found.leftOut; }
    // Whether the row is a companion shown under the first file of its group.
    bool isCompanionRow(int row) const;
    // What the order in force knows of the file at the row, for the orders by date and
    // size; nothing for the others, or when it could not be read.
    const engine::OrderFacts* factsAt(int row) const;

Q_SIGNALS:
    // A pattern change used a listing that may be out of date: the watch's reading is
    // due (and asked for).
    void staleListingKept();

private:
    // The listing the next list filters: the kept one while the folder is unchanged.
    void takeCurrentListing();
    // The facts the order needs for the kept listing: read when they are not there yet.
    // False when the reading was cancelled.
    bool ensureFacts(engine::FileOrder order);
    // The reset itself: the found files of the kept listing, with the facts read.
    void showFound();
    // Inside the reset: the found files in the manual order, while it holds.
    void keepManualOrder();
    // The found files in the order of the names, when they are the files listed now.
    std::optional<engine::FoundFiles> inOrderOf(const std::vector<QByteArray>& names);

    QByteArray m_folder;
    QString m_patternText;
    engine::FilePattern m_pattern;
    engine::OrderChoice m_order;
    std::shared_ptr<engine::FolderListing> m_listing;
    engine::FoundFiles m_found;
    // Orders each listing whole beside the window's thread once its first list is shown.
    ListingOrdering* m_ordering;
    FactsReader m_readFacts;
    // The facts of every file of one listing (by position), with dates or without.
    std::vector<engine::OrderFacts> m_facts;
    // Held, so that a listing read later can never be taken for it.
    std::shared_ptr<const engine::FolderListing> m_factsListing;
    bool m_factsHaveDates = false;
    bool m_followed = false;
    bool m_listed = false; // listed once: the designed empty start is over
    bool m_companions = false;
    // The companion keys of one listing, made once for it whatever the pattern.
    std::unique_ptr<const engine::CompanionKeys> m_companionKeys;
    std::shared_ptr<const engine::FolderListing> m_keysListing;
    // The order set by hand: the listed files' names in that order, with the folder and
    // the reading it was set on.
    struct ManualOrder {
        QByteArray folder;
        std::vector<QByteArray> names;
        std::shared_ptr<const engine::FolderListing> listing;
    };
    std::optional<ManualOrder> m_manual;
    bool m_manualDropped = false;
};

} // namespace tavrel::main_window
