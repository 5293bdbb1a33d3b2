/*
 * Turns a folder, a pattern and an order into rows held as positions in one folder listing, not as
 * names. The setters store their value and hand over to list(), which renews the listing if need
 * be, gets the facts the order calls for and filters, all in one model reset. The positions mean
 * something only in m_listing, and m_facts count only while m_factsListing is that same listing.
 * setStart() stores its values without listing them.
 */
#include "main_window/found_files_model.h"

namespace tavrel::main_window {

FoundFilesModel::FoundFilesModel(QObject* parent) : QAbstractListModel(parent)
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
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return at(index.row()).text;
    return {};
}

void FoundFilesModel::setStart(const QByteArray& folder, const QString& pattern,
                               engine::OrderChoice order,
                               std::shared_ptr<engine::FolderListing> justRead)
{
    m_folder = folder;
    if (!pattern.contains(u'/')) {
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
    // The rows are rebuilt before the signal, so its slots already see the new folder's files.
    list();
    Q_EMIT folderChanged();
}

bool FoundFilesModel::setPattern(const QString& pattern)
{
    if (pattern.contains(u'/'))
        return false;
    if (pattern == m_patternText)
        return true;
    m_patternText = pattern;
    m_pattern = engine::FilePattern(pattern);
    list();
    Q_EMIT patternChanged();
    return true;
}

bool FoundFilesModel::setOrder(engine::OrderChoice order)
{
    if (order == m_order)
        return true;
    // The facts come first: a cancelled reading leaves the list in the order it has.
    if (!m_pattern.isEmpty()) {
        if (!m_listing || !m_listing->isCurrent())
            m_listing = engine::FolderListing::read(m_folder);
        if (m_listing && !ensureFacts(order.order))
            return false;
    }
    m_order = order;
    list();
    return true;
}

void FoundFilesModel::relist()
{
    // Dropping the kept listing makes list() read the folder even when isCurrent() would still
    // hold.
    m_listing = nullptr;
    list();
}

bool FoundFilesModel::needsFacts(engine::FileOrder order)
{
    return order == engine::FileOrder::DateTaken || order == engine::FileOrder::Modified ||
           order == engine::FileOrder::Size;
}

bool FoundFilesModel::ensureFacts(engine::FileOrder order)
{
    // True does not promise facts: it also covers an order that needs none and a missing reader,
    // so list() checks m_factsListing itself.
    if (!needsFacts(order) || !m_readFacts)
        return true;
    const bool withDates = order == engine::FileOrder::DateTaken;
    // Facts read with dates serve the other orders too, but not the reverse: going from DateTaken
    // to Size reads nothing, going from Size to DateTaken reads the files again.
    if (m_factsListing == m_listing && (m_factsHaveDates || !withDates))
        return true;
    std::optional<std::vector<engine::OrderFacts>> facts = m_readFacts(*m_listing, withDates);
    if (!facts)
        return false;
    // Nothing is replaced until a reading has succeeded, so a cancelled one leaves the earlier
    // facts paired with their own listing.
    m_facts = std::move(*facts);
    m_factsListing = m_listing;
    m_factsHaveDates = withDates;
    return true;
}

void FoundFilesModel::list()
{
    beginResetModel();
    m_positions.clear();
    m_leftOut = 0;
    if (!m_pattern.isEmpty()) {
        // The kept listing serves only while the folder's watch and times show that no
        // other program changed the folder since it was read.
        if (!m_listing || !m_listing->isCurrent())
            m_listing = engine::FolderListing::read(m_folder);
        if (m_listing) {
            // A folder read anew whose reading is cancelled is listed by its names.
            const bool haveFacts = ensureFacts(m_order.order) && needsFacts(m_order.order) &&
                                   m_factsListing == m_listing;
            size_t matched = 0;
            m_positions =
                m_listing->matching(m_pattern, m_order,
                                    haveFacts ? std::span<const engine::OrderFacts>(m_facts)
                                              : std::span<const engine::OrderFacts>(),
                                    &matched);
            // matched counts every match, m_positions only those kept: 70 matches with 50 kept
            // leave out 20.
            m_leftOut = static_cast<qsizetype>(matched - m_positions.size());
        }
    }
    // Facts go by position, so against another listing they would describe the wrong files. While
    // the listing stays, they are kept even under an order that does not use them.
    if (m_factsListing && m_factsListing != m_listing) {
        m_facts.clear();
        m_factsListing.reset();
    }
    endResetModel();
}

const engine::OrderFacts* FoundFilesModel::factsAt(int row) const
{
    if (!needsFacts(m_order.order) || m_factsListing != m_listing || row < 0 || row >= count())
        return nullptr;
    const quint32 position = m_positions[static_cast<size_t>(row)];
    if (position >= m_facts.size() || !m_facts[position].known)
        return nullptr;
    return &m_facts[position];
}

std::vector<QByteArray> FoundFilesModel::names() const
{
    std::vector<QByteArray> names;
    names.reserve(m_positions.size());
    for (const quint32 position : m_positions)
        names.push_back(m_listing->file(position).name.bytes);
    return names;
}

// Runs parallel to names(): entry i of both belongs to row i, as long as no new list comes between
// the two calls.
std::vector<quint64> FoundFilesModel::inodes() const
{
    std::vector<quint64> inodes;
    inodes.reserve(m_positions.size());
    for (const quint32 position : m_positions)
        inodes.push_back(m_listing->fileInode(position));
    return inodes;
}

} // namespace tavrel::main_window
