#include "engine/folder_listing.h"

#include "platform/files/folder_reader.h"
#include "platform/files/own_temporary.h"

#include <algorithm>

namespace tavrel::engine {
namespace {

// Which entries of a folder the file list takes: the one place to leave out more.
// The program's own temporary copies (left by a copy cut short) are never the user's
// files: listed, a batch would rename them.
bool listsAsFile(platform::EntryKind kind, const char* name)
{
    return kind == platform::EntryKind::File && !platform::isOwnTemporaryName(name);
}

// A position with the start of its sort key beside it, so that sorting reads the files
// themselves only when two keys start alike.
struct SortSlot {
    quint64 head[2];
    quint32 position;
    bool table;
};

} // namespace

void FolderListing::sortPositions(std::vector<quint32>& positions, size_t keep) const
{
    std::vector<SortSlot> slots;
    slots.reserve(positions.size());
    for (quint32 p : positions) {
        const platform::NameSortKey& key = m_files[p].key;
        slots.push_back({{key.head[0], key.head[1]}, p, !key.full});
    }
    const auto less = [this](const SortSlot& a, const SortSlot& b) {
        if (a.table && b.table) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
        }
        return this->less(a.position, b.position);
    };
    if (slots.size() > keep) {
        std::nth_element(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(keep),
                         slots.end(), less);
        slots.resize(keep);
    }
    std::sort(slots.begin(), slots.end(), less);
    positions.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        positions[i] = slots[i].position;
}

FolderListing::FolderListing(const QByteArray& folder,
                             std::shared_ptr<const platform::NameCollation> collation)
    : m_folder(folder), m_watch(folder), m_collation(std::move(collation))
{
}

std::shared_ptr<FolderListing> FolderListing::read(const QByteArray& folder)
{
    // The watch starts before the read (in the constructor), so a change made while
    // reading makes the listing out of date at once.
    auto listing =
        std::make_shared<FolderListing>(folder, platform::NameCollation::forCurrentLocale());
    // One pass: folders by the entry type the read gives, files kept as raw bytes.
    const bool opened = platform::forEachFolderEntry(
        folder, [&](const char* name, platform::EntryKind kind, quint64 inode) {
            if (kind == platform::EntryKind::Folder) {
                listing->m_subfolders.push_back(platform::FileName::fromBytes(QByteArray(name)));
            } else if (listsAsFile(kind, name)) {
                listing->m_rawNames.append(name);
                listing->m_rawEnds.push_back(listing->m_rawNames.size());
                listing->m_inodes.push_back(inode);
            }
        });
    if (!opened)
        return nullptr;
    const platform::NameCollation& collation = *listing->m_collation;
    std::vector<ListedName> subfolders;
    subfolders.reserve(listing->m_subfolders.size());
    for (platform::FileName& name : listing->m_subfolders) {
        platform::NameSortKey key = collation.key(name);
        subfolders.push_back({std::move(name), std::move(key)});
    }
    std::sort(subfolders.begin(), subfolders.end(), [&](const ListedName& a, const ListedName& b) {
        return collation.less(a.name, a.key, b.name, b.key);
    });
    listing->m_subfolders.clear();
    for (ListedName& subfolder : subfolders)
        listing->m_subfolders.push_back(std::move(subfolder.name));
    return listing;
}

void FolderListing::prepareOnce()
{
    if (m_listedOnce)
        return;
    m_listedOnce = true;
    prepareFiles();
}

void FolderListing::prepareFiles()
{
    m_files.resize(m_rawEnds.size());
    m_named = std::make_unique<std::atomic<bool>[]>(m_files.size());
    m_foldedEnds.reserve(m_rawEnds.size());
    m_folded.reserve(m_rawNames.size());
    for (quint32 i = 0; i < m_files.size(); ++i) {
        ListedName& file = m_files[i];
        const QByteArrayView raw = rawName(i);
        if (m_collation->tableKey(raw, file.key)) {
            platform::appendCaseFoldedAscii(m_folded, raw);
        } else {
            file.name = platform::FileName::fromBytes(raw.toByteArray());
            file.key = m_collation->key(file.name);
            platform::appendCaseFolded(m_folded, file.name.text);
            // No position is handed out yet: no reader can be asking for this name.
            m_named[i].store(true, std::memory_order_relaxed);
        }
        m_foldedEnds.push_back(m_folded.size());
    }
}

void FolderListing::nameFile(quint32 position) const
{
    const std::lock_guard lock(m_naming);
    if (m_named[position].load(std::memory_order_relaxed))
        return;
    m_files[position].name = platform::FileName::fromBytes(rawName(position).toByteArray());
    m_named[position].store(true, std::memory_order_release);
}

void FolderListing::sortFiles()
{
    m_order.resize(m_files.size());
    for (quint32 i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    sortPositions(m_order, m_order.size());
    // Lay the folded names out again in the sorted order.
    QString sorted;
    sorted.reserve(m_folded.size());
    std::vector<qsizetype> ends;
    ends.reserve(m_order.size());
    for (quint32 i : m_order) {
        sorted += folded(i);
        ends.push_back(sorted.size());
    }
    m_folded = std::move(sorted);
    m_foldedEnds = std::move(ends);
    m_sorted = true;
}

std::vector<quint32> FolderListing::matching(const engine::FilePattern& pattern, size_t* matched)
{
    std::vector<quint32> found;
    if (matched)
        *matched = 0;
    if (pattern.isEmpty())
        return found;
    const size_t capacity = static_cast<size_t>(kListCapacity);
    if (!m_listedOnce) {
        // The first list made from this read: decode the names, and order only what
        // the list shows: cut at the capacity (nth_element), then sort the part kept.
        m_listedOnce = true;
        prepareFiles();
        for (quint32 i = 0; i < m_files.size(); ++i) {
            if (pattern.matchesFolded(folded(i)))
                found.push_back(i);
        }
        if (matched)
            *matched = found.size();
        sortPositions(found, capacity);
        return found;
    }
    // Another pattern on the same read: sort the whole listing once; from then on
    // every pattern only filters it, stopping at the capacity.
    if (!m_sorted)
        sortFiles();
    size_t slot = 0;
    for (; slot < m_order.size() && found.size() < capacity; ++slot) {
        if (pattern.matchesFolded(folded(slot)))
            found.push_back(m_order[slot]);
    }
    if (matched) {
        // Only a full list has files beyond the cut to count.
        *matched = found.size();
        for (; slot < m_order.size(); ++slot)
            *matched += pattern.matchesFolded(folded(slot)) ? 1 : 0;
    }
    return found;
}

std::vector<quint32> FolderListing::matching(const engine::FilePattern& pattern, OrderChoice choice,
                                             std::span<const OrderFacts> facts, size_t* matched)
{
    if (choice == OrderChoice{})
        return matching(pattern, matched);
    std::vector<quint32> found;
    if (matched)
        *matched = 0;
    if (pattern.isEmpty())
        return found;
    prepareOnce();
    if (m_sorted) {
        for (size_t slot = 0; slot < m_order.size(); ++slot) {
            if (pattern.matchesFolded(folded(slot)))
                found.push_back(m_order[slot]);
        }
    } else {
        for (quint32 i = 0; i < m_files.size(); ++i) {
            if (pattern.matchesFolded(folded(i)))
                found.push_back(i);
        }
    }
    if (matched)
        *matched = found.size();
    sortInOrder(found, choice, orderedNames(), facts, *m_collation,
                static_cast<size_t>(kListCapacity));
    return found;
}

std::vector<OrderedName> FolderListing::orderedNames() const
{
    std::vector<OrderedName> names;
    names.reserve(m_files.size());
    for (quint32 i = 0; i < m_files.size(); ++i)
        names.push_back({rawName(i), sortText(i), &m_files[i].key});
    return names;
}

void FolderListing::putInOrder(std::vector<quint32>& positions, OrderChoice choice,
                               std::span<const OrderFacts> facts) const
{
    // Only a listing that matching() has prepared has the sort keys.
    if (!m_listedOnce || positions.empty())
        return;
    sortInOrder(positions, choice, orderedNames(), facts, *m_collation, positions.size());
}

bool FolderListing::fileMatches(quint32 position, const engine::FilePattern& pattern)
{
    prepareOnce();
    // The folded names are laid out in the found-files order once sorted: fold this one
    // again instead of looking for its slot.
    QString folded;
    platform::appendCaseFolded(folded, file(position).name.text);
    return pattern.matchesFolded(folded);
}

bool FolderListing::hasSameFilesAs(const FolderListing& other) const
{
    if (fileCount() != other.fileCount())
        return false;
    const auto sortedNames = [](const FolderListing& listing) {
        std::vector<QByteArrayView> names;
        names.reserve(listing.fileCount());
        for (quint32 i = 0; i < listing.fileCount(); ++i)
            names.push_back(listing.rawName(i));
        std::sort(names.begin(), names.end());
        return names;
    };
    return sortedNames(*this) == sortedNames(other);
}

} // namespace tavrel::engine
