#include "engine/folder_listing.h"

#include "platform/files/folder_reader.h"
#include "platform/files/own_temporary.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tavrel::engine {
namespace {

// Which entries of a folder the file list takes: the one place to leave out more.
// The program's own temporary copies (left by a copy cut short) are never the user's
// files: listed, a batch would rename them.
bool listsAsFile(platform::EntryKind kind, const char* name)
{
    return kind == platform::EntryKind::File && !platform::isOwnTemporaryName(name);
}

// A name whose bytes are its text one to one: the names the collation's table orders.
bool isPrintableAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A position with the start of its sort key beside it, so that sorting reads the files
// themselves only when two keys start alike.
struct SortSlot {
    quint64 head[2];
    quint32 position;
    bool table;
};

} // namespace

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
    bool fits = true;
    const bool opened = platform::forEachFolderEntry(
        folder, [&](const char* name, platform::EntryKind kind, quint64 inode) {
            if (kind == platform::EntryKind::Folder) {
                listing->m_subfolders.push_back(platform::FileName::fromBytes(QByteArray(name)));
            } else if (listsAsFile(kind, name)) {
                listing->m_rawNames.append(name);
                fits = fits && listing->m_rawNames.size() <= std::numeric_limits<quint32>::max();
                listing->m_rawEnds.push_back(quint32(listing->m_rawNames.size()));
                listing->m_inodes.push_back(inode);
            }
        });
    // A folder of more than 4 GiB of names is beyond what the listing can hold.
    if (!opened || !fits)
        return nullptr;
    const platform::NameCollation& collation = *listing->m_collation;
    struct Subfolder {
        platform::FileName name;
        platform::NameSortKey key;
    };
    std::vector<Subfolder> subfolders;
    subfolders.reserve(listing->m_subfolders.size());
    for (platform::FileName& name : listing->m_subfolders) {
        platform::NameSortKey key = collation.key(name);
        subfolders.push_back({std::move(name), std::move(key)});
    }
    std::sort(subfolders.begin(), subfolders.end(), [&](const Subfolder& a, const Subfolder& b) {
        return collation.less(a.name, a.key, b.name, b.key);
    });
    listing->m_subfolders.clear();
    for (Subfolder& subfolder : subfolders)
        listing->m_subfolders.push_back(std::move(subfolder.name));
    return listing;
}

platform::FileName FolderListing::fileName(quint32 position) const
{
    const QByteArrayView bytes = rawName(position);
    if (isPrintableAscii(bytes))
        return {bytes.toByteArray(), QString::fromLatin1(bytes)};
    return platform::FileName::fromBytes(bytes.toByteArray());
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
    m_heads.resize(m_rawEnds.size());
    for (quint32 i = 0; i < m_heads.size(); ++i) {
        const QByteArrayView raw = rawName(i);
        platform::NameSortKey key;
        if (m_collation->tableKey(raw, key)) {
            m_heads[i] = {{key.head[0], key.head[1]}};
            continue;
        }
        OtherName name;
        name.text = platform::nameText(raw);
        name.key = m_collation->key({raw.toByteArray(), name.text});
        platform::appendCaseFolded(name.folded, name.text);
        m_heads[i] = {{kOtherHead, quint64(m_others.size())}};
        m_others.push_back(std::move(name));
    }
}

const platform::NameSortKey& FolderListing::sortKey(quint32 position,
                                                    platform::NameSortKey& made) const
{
    if (const OtherName* wide = other(position))
        return wide->key;
    made.head[0] = m_heads[position].head[0];
    made.head[1] = m_heads[position].head[1];
    return made;
}

int FolderListing::compareFiles(quint32 a, quint32 b) const
{
    // The text a comparison reads: that of a name with the collation's own key. A name
    // with a table key is compared by its raw bytes, which are its text.
    platform::NameSortKey madeA, madeB;
    const OtherName* wideA = other(a);
    const OtherName* wideB = other(b);
    return m_collation->compare(
        rawName(a), wideA ? QStringView(wideA->text) : QStringView(), sortKey(a, madeA), rawName(b),
        wideB ? QStringView(wideB->text) : QStringView(), sortKey(b, madeB));
}

void FolderListing::sortPositions(std::vector<quint32>& positions, size_t keep) const
{
    std::vector<SortSlot> slots;
    slots.reserve(positions.size());
    for (quint32 p : positions) {
        const KeyHead& head = m_heads[p];
        slots.push_back({{head.head[0], head.head[1]}, p, head.head[0] != kOtherHead});
    }
    const auto less = [this](const SortSlot& a, const SortSlot& b) {
        if (a.table && b.table) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
        }
        return compareFiles(a.position, b.position) < 0;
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

ListingOrder FolderListing::workOutOrder() const
{
    ListingOrder order;
    if (!m_listedOnce)
        return order;
    order.positions.resize(m_heads.size());
    std::iota(order.positions.begin(), order.positions.end(), quint32(0));
    sortPositions(order.positions, order.positions.size());
    order.asciiNames.reserve(m_rawNames.size());
    order.asciiEnds.reserve(order.positions.size());
    for (quint32 slot = 0; slot < order.positions.size(); ++slot) {
        const quint32 position = order.positions[slot];
        if (other(position))
            order.otherSlots.push_back(slot);
        else
            order.asciiNames.append(rawName(position));
        order.asciiEnds.push_back(quint32(order.asciiNames.size()));
    }
    return order;
}

void FolderListing::takeOrder(ListingOrder order)
{
    if (!m_listedOnce || order.positions.size() != m_heads.size())
        return;
    m_order = std::move(order);
    m_ordered = true;
}

template <typename Found>
size_t FolderListing::filter(const engine::FilePattern& pattern, size_t from, Found found) const
{
    const size_t count = m_heads.size();
    if (!m_ordered) {
        for (size_t p = from; p < count; ++p) {
            if (matches(pattern, quint32(p)) && !found(quint32(p)))
                return p + 1;
        }
        return count;
    }
    // In order: the ASCII names from their own buffer, in sequence, and the others
    // from their folded texts as their places come.
    const ListingOrder& order = m_order;
    auto nextOther = std::lower_bound(order.otherSlots.begin(), order.otherSlots.end(), from);
    const QByteArrayView names(order.asciiNames);
    for (size_t slot = from; slot < count; ++slot) {
        const quint32 position = order.positions[slot];
        bool matched;
        if (nextOther != order.otherSlots.end() && *nextOther == slot) {
            ++nextOther;
            matched = pattern.matchesFolded(other(position)->folded);
        } else {
            const quint32 start = slot == 0 ? 0 : order.asciiEnds[slot - 1];
            matched = pattern.matchesAscii(names.sliced(start, order.asciiEnds[slot] - start));
        }
        if (matched && !found(position))
            return slot + 1;
    }
    return count;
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
        // The first list made from this read: make the names' keys, and order only what
        // the list shows: cut at the capacity (nth_element), then sort the part kept.
        m_listedOnce = true;
        prepareFiles();
        filter(pattern, 0, [&](quint32 position) {
            found.push_back(position);
            return true;
        });
        if (matched)
            *matched = found.size();
        sortPositions(found, capacity);
        return found;
    }
    // Another pattern on the same read: the whole listing in order once (unless its
    // order was worked out beside already); from then on every pattern only filters it,
    // stopping at the capacity.
    if (!m_ordered)
        takeOrder(workOutOrder());
    const size_t stop = filter(pattern, 0, [&](quint32 position) {
        found.push_back(position);
        return found.size() < capacity;
    });
    if (matched) {
        // Only a full list has files beyond the cut to count.
        *matched = found.size();
        filter(pattern, stop, [&](quint32) {
            ++*matched;
            return true;
        });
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
    filter(pattern, 0, [&](quint32 position) {
        found.push_back(position);
        return true;
    });
    std::vector<platform::NameSortKey> tableKeys;
    const std::vector<OrderedName> names = orderedNames(tableKeys);
    if (matched)
        *matched = found.size();
    sortInOrder(found, choice, names, facts, *m_collation, static_cast<size_t>(kListCapacity));
    return found;
}

std::vector<OrderedName>
FolderListing::orderedNames(std::vector<platform::NameSortKey>& tableKeys) const
{
    // The orders take every name with its sort key: those of the table names are made of
    // their heads for this sort.
    tableKeys.assign(m_heads.size(), {});
    std::vector<OrderedName> names;
    names.reserve(m_heads.size());
    for (quint32 i = 0; i < m_heads.size(); ++i) {
        const OtherName* wide = other(i);
        names.push_back({rawName(i), wide ? QStringView(wide->text) : QStringView(),
                         &sortKey(i, tableKeys[i])});
    }
    return names;
}

void FolderListing::putInOrder(std::vector<quint32>& positions, OrderChoice choice,
                               std::span<const OrderFacts> facts) const
{
    // Only a listing that matching() has prepared has the sort keys.
    if (!m_listedOnce || positions.empty())
        return;
    std::vector<platform::NameSortKey> tableKeys;
    sortInOrder(positions, choice, orderedNames(tableKeys), facts, *m_collation, positions.size());
}

bool FolderListing::fileMatches(quint32 position, const engine::FilePattern& pattern)
{
    prepareOnce();
    return matches(pattern, position);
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
