#include "main_window/browsing/found_files_model.h"

#include "engine/batch_form.h"

#include <algorithm>

namespace tavrel::main_window {

FoundFilesModel::FoundFilesModel(QObject* parent)
    : QAbstractListModel(parent), m_ordering(new ListingOrdering(this))
{
    setObjectName(QStringLiteral("File1"));
}

int FoundFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FoundFilesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::ToolTipRole)
        return at(index.row()).text;
    if (role == Qt::DisplayRole) {
        // A companion stands indented under the file it shares its number with.
        if (isCompanionRow(index.row()))
            return QStringLiteral("    ") + at(index.row()).text;
        return at(index.row()).text;
    }
    return {};
}

void FoundFilesModel::setStart(const QByteArray& folder, const QString& pattern,
                               engine::OrderChoice order,
                               std::shared_ptr<engine::FolderListing> justRead, bool companions)
{
    m_folder = folder;
    m_companions = companions;
    if (!engine::patternRefusal(pattern)) {
        m_patternText = pattern;
        m_pattern = engine::FilePattern(pattern);
    }
    m_order = order;
    m_listing = justRead && justRead->folder() == folder ? std::move(justRead) : nullptr;
}

void FoundFilesModel::setFolder(const QByteArray& folder,
                                std::shared_ptr<engine::FolderListing> justRead)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_listing = justRead && justRead->folder() == folder ? std::move(justRead) : nullptr;
    list();
}

bool FoundFilesModel::setPattern(const QString& pattern)
{
    if (engine::patternRefusal(pattern))
        return false;
    if (pattern == m_patternText)
        return true;
    m_patternText = pattern;
    m_pattern = engine::FilePattern(pattern);
    list();
    return true;
}

bool FoundFilesModel::setOrder(engine::OrderChoice order)
{
    if (order == m_order && !m_manual)
        return true;
    // The facts come first: a cancelled reading leaves the list in the order it has.
    if (!m_pattern.isEmpty()) {
        takeCurrentListing();
        if (m_listing && !ensureFacts(order.order))
            return false;
    }
    m_order = order;
    m_manual.reset();
    showFound();
    return true;
}

namespace {

// Whether both hold the same files in the same groups, in whatever order.
bool sameFiles(const engine::FoundFiles& a, const engine::FoundFiles& b)
{
    if (a.positions.size() != b.positions.size() || a.groupStarts.size() != b.groupStarts.size())
        return false;
    std::vector<quint32> x = a.positions, y = b.positions;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

} // namespace

std::optional<engine::FoundFiles> FoundFilesModel::inOrderOf(const std::vector<QByteArray>& names)
{
    if (!m_listing || m_found.listing != m_listing)
        return std::nullopt;
    const bool grouped = m_companions && m_keysListing == m_listing;
    std::vector<engine::ListedNameRefusal> refused;
    engine::FoundFiles arranged = engine::findListedFiles(
        m_listing, m_pattern, names, grouped ? m_companionKeys.get() : nullptr, &refused);
    if (!refused.empty() || !sameFiles(arranged, m_found))
        return std::nullopt;
    // The capacity cut stays the order's: the files beyond it are the same.
    arranged.leftOut = m_found.leftOut;
    return arranged;
}

bool FoundFilesModel::setManualOrder(const std::vector<QByteArray>& names)
{
    std::optional<engine::FoundFiles> arranged = inOrderOf(names);
    if (!arranged)
        return false;
    beginResetModel();
    m_found = std::move(*arranged);
    m_manual = ManualOrder{m_folder, names, m_listing};
    m_manualDropped = false;
    endResetModel();
    return true;
}

void FoundFilesModel::keepManualOrder()
{
    // Another folder, or none, drops it without a word: it was that folder's.
    if (m_manual->folder != m_folder || !m_listing) {
        m_manual.reset();
        return;
    }
    // A reading that differs in its files drops it even when the list would not show
    // the change: the order was set on the files as they were.
    std::optional<engine::FoundFiles> arranged;
    if (m_manual->listing == m_listing || m_listing->hasSameFilesAs(*m_manual->listing))
        arranged = inOrderOf(m_manual->names);
    if (!arranged) {
        m_manual.reset();
        m_manualDropped = true;
        return;
    }
    m_found = std::move(*arranged);
    m_manual->listing = m_listing;
}

void FoundFilesModel::setCompanions(bool on)
{
    if (on == m_companions)
        return;
    m_companions = on;
    list();
}

bool FoundFilesModel::isCompanionRow(int row) const
{
    const std::vector<int>& starts = m_found.groupStarts;
    if (starts.empty() || row < 0 || row >= count())
        return false;
    // The group that holds the row starts at the last start not after it.
    return *(std::upper_bound(starts.begin(), starts.end(), row) - 1) != row;
}

void FoundFilesModel::relist()
{
    m_listing = nullptr;
    list();
}

void FoundFilesModel::takeCurrentListing()
{
    // The kept listing serves only while the folder's watch and times show that no other
    // program changed the folder since it was read, or while a reading is on its way.
    if (m_listing && m_followed && !m_listing->isCurrent()) {
        Q_EMIT staleListingKept();
        return;
    }
    if (!m_listing || !m_listing->isCurrent())
        m_listing = engine::FolderListing::read(m_folder);
}

void FoundFilesModel::takeListing(std::shared_ptr<engine::FolderListing> listing)
{
    if (!listing || listing->folder() != m_folder || listing == m_listing)
        return;
    // A listing read since the change (after a batch, say) already shows it.
    if (m_listing && m_listing->isCurrent())
        return;
    // Before the first change the list stays empty, as designed: the reading waits.
    if (!m_listed) {
        m_listing = std::move(listing);
        return;
    }
    m_listing = std::move(listing);
    list();
}

void FoundFilesModel::bringUpToDate()
{
    if (m_listed && m_listing && !m_listing->isCurrent())
        relist();
}

bool FoundFilesModel::ensureFacts(engine::FileOrder order)
{
    if (!engine::needsFacts(order) || !m_readFacts)
        return true;
    const bool withDates = engine::needsDates(order);
    if (m_factsListing == m_listing && (m_factsHaveDates || !withDates))
        return true;
    std::optional<std::vector<engine::OrderFacts>> facts = m_readFacts(*m_listing, withDates);
    if (!facts)
        return false;
    m_facts = std::move(*facts);
    m_factsListing = m_listing;
    m_factsHaveDates = withDates;
    return true;
}

void FoundFilesModel::list()
{
    if (!m_pattern.isEmpty()) {
        takeCurrentListing();
        // A folder read anew whose reading is cancelled is listed by its names.
        if (m_listing)
            ensureFacts(m_order.order);
    }
    showFound();
}

void FoundFilesModel::showFound()
{
    m_listed = true;
    const bool grouped = m_companions && !m_pattern.isEmpty() && m_listing;
    if (grouped && m_keysListing != m_listing) {
        m_companionKeys = std::make_unique<const engine::CompanionKeys>(*m_listing);
        m_keysListing = m_listing;
    }
    if (m_listing)
        m_ordering->finish(m_listing);
    beginResetModel();
    m_found = {};
    if (!m_pattern.isEmpty() && m_listing) {
        const bool haveFacts = engine::needsFacts(m_order.order) && m_factsListing == m_listing;
        m_found = engine::findFiles(m_listing, m_pattern, m_order,
                                    haveFacts ? std::span<const engine::OrderFacts>(m_facts)
                                              : std::span<const engine::OrderFacts>(),
                                    grouped ? m_companionKeys.get() : nullptr);
    }
    m_manualDropped = false;
    if (m_manual)
        keepManualOrder();
    if (m_keysListing && m_keysListing != m_listing) {
        m_companionKeys.reset();
        m_keysListing.reset();
    }
    if (m_factsListing && m_factsListing != m_listing) {
        m_facts.clear();
        m_factsListing.reset();
    }
    endResetModel();
    m_ordering->start(m_listing);
}

const engine::OrderFacts* FoundFilesModel::factsAt(int row) const
{
    if (!engine::needsFacts(m_order.order) || m_factsListing != m_listing || row < 0 ||
        row >= count())
        return nullptr;
    const quint32 position = m_found.positions[static_cast<size_t>(row)];
    if (position >= m_facts.size() || !m_facts[position].known)
        return nullptr;
    return &m_facts[position];
}

} // namespace tavrel::main_window
