// A folder read once: its subfolders for Dir1, and its files in the found-files order,
// kept so that another pattern filters them instead of reading the folder again.
#pragma once

#include "engine/file_order.h"
#include "engine/file_pattern.h"
#include "platform/files/file_name.h"
#include "platform/files/folder_watch.h"
#include "platform/files/name_collation.h"

#include <memory>
#include <span>
#include <vector>

namespace tavrel::engine {

// The most entries the found-files list holds.
inline constexpr int kListCapacity = 32767;

// The found-files order of every file of a listing, worked out apart from the listing
// (FolderListing::workOutOrder) so that it can be made on another thread, and then
// handed to it (FolderListing::takeOrder).
struct ListingOrder {
    std::vector<quint32> positions; // every file's position, in the found-files order
    // The names of printable ASCII one after another in that order, with their ends (an
    // empty entry for any other name), so that filtering walks memory in sequence; the
    // other names' places in the order, ascending.
    QByteArray asciiNames;
    std::vector<quint32> asciiEnds;
    std::vector<quint32> otherSlots;
};

class FolderListing {
public:
    // Reads the folder once; null when it cannot be opened.
    static std::shared_ptr<FolderListing> read(const QByteArray& folder);

    const QByteArray& folder() const { return m_folder; }
    // Every subfolder (links to folders included), in the found-files order.
    const std::vector<platform::FileName>& subfolders() const { return m_subfolders; }

    // False once the folder may have changed since it was read.
    bool isCurrent() { return m_watch.unchanged(); }

    // The positions of the files that match the pattern, in the found-files order, at
    // most kListCapacity: the first ones in that order when more match. When asked, how
    // many match in all, those beyond the cut included. The first list made from a read
    // sorts only what it finds; the next one puts the whole listing in order first
    // (unless an order worked out beside was taken), and every list after it only
    // filters.
    std::vector<quint32> matching(const engine::FilePattern& pattern, size_t* matched = nullptr);
    // The same in another order: the first kListCapacity in that order. The orders by
    // date and size take the facts of every file, by position (readFolderFacts); without
    // them the names alone decide.
    std::vector<quint32> matching(const engine::FilePattern& pattern, OrderChoice choice,
                                  std::span<const OrderFacts> facts = {},
                                  size_t* matched = nullptr);

    // Puts positions of files that matching() gave into another order, keeping all of
    // them: the order's own rule, as matching() would sort them.
    void putInOrder(std::vector<quint32>& positions, OrderChoice choice,
                    std::span<const OrderFacts> facts) const;
    // Whether the whole listing is in the found-files order, so that a list only filters.
    bool isOrdered() const { return m_ordered; }
    // Whether a list was made (matching() called): from then on the names' sort keys are
    // made and never change, and workOutOrder() may run.
    bool isListed() const { return m_listedOnce; }
    // The found-files order of every file. Reads only what stays as it is once the
    // listing is listed, so it may run on another thread while the listing's own thread
    // filters it and any thread takes its names; empty when it is not listed yet.
    ListingOrder workOutOrder() const;
    // Takes an order that workOutOrder() gave for this listing; on the listing's own
    // thread, like matching().
    void takeOrder(ListingOrder order);

    // Every file of the read, by position (0 to fileCount() - 1), with its name's bytes.
    size_t fileCount() const { return m_rawEnds.size(); }
    QByteArrayView fileBytes(quint32 position) const { return rawName(position); }
    // Whether the pattern matches the file at any position, as matching() matches it.
    bool fileMatches(quint32 position, const engine::FilePattern& pattern);
    // Whether the other read found the same files, by their exact names: the folder's
    // files did not change between the two (its subfolders and the files' contents may).
    bool hasSameFilesAs(const FolderListing& other) const;
    // The file's inode number as the folder's read gave it (d_ino): what the batch
    // records of the file it renames, after checking the file system keeps it equal to
    // the stat's.
    quint64 fileInode(quint32 position) const { return m_inodes[position]; }
    // The name of the file at a position, its bytes and its text. Made when asked for
    // (a list only asks for the rows it shows, the batch for the files it renames), from
    // what never changes once the listing is made: safe from any number of threads at
    // once, also while the listing's own thread runs matching().
    platform::FileName fileName(quint32 position) const;

    FolderListing(const QByteArray& folder,
                  std::shared_ptr<const platform::NameCollation> collation);

private:
    // A name that is not printable ASCII: its text, its collation key and its folded
    // text are made with the listing. Few names are; the others are sorted and matched
    // by their bytes, through the table key's head kept for each.
    struct OtherName {
        QString text;
        platform::NameSortKey key;
        QString folded;
    };
    // The start of a printable ASCII name's table key; for any other name kOtherHead,
    // then its index into m_others.
    struct KeyHead {
        quint64 head[2];
    };
    static constexpr quint64 kOtherHead = ~quint64(0); // no table key starts so

    // Decodes the names for matching and sorting, once, at the first list made.
    void prepareOnce();
    void prepareFiles();
    // Every file's name as the orders take it, by position; the keys of the table names
    // are made of their heads into tableKeys, which must outlive the names.
    std::vector<OrderedName> orderedNames(std::vector<platform::NameSortKey>& tableKeys) const;
    QByteArrayView rawName(quint32 position) const
    {
        const quint32 start = position == 0 ? 0 : m_rawEnds[position - 1];
        return QByteArrayView(m_rawNames).sliced(start, m_rawEnds[position] - start);
    }
    const OtherName* other(quint32 position) const
    {
        const KeyHead& head = m_heads[position];
        return head.head[0] == kOtherHead ? &m_others[head.head[1]] : nullptr;
    }
    bool matches(const engine::FilePattern& pattern, quint32 position) const
    {
        const OtherName* wide = other(position);
        return wide ? pattern.matchesFolded(wide->folded) : pattern.matchesAscii(rawName(position));
    }
    // The sort key of the file at a position: its own, or one made of its head.
    const platform::NameSortKey& sortKey(quint32 position, platform::NameSortKey& made) const;
    int compareFiles(quint32 a, quint32 b) const;
    // Sorts the positions in the found-files order and keeps the first `keep`: cut
    // with nth_element first when there are more, then the kept part sorted.
    void sortPositions(std::vector<quint32>& positions, size_t keep) const;
    // Calls found(position) for the files the pattern matches in the order the listing
    // is in, until found() returns false; gives the place in that order it stopped at.
    template <typename Found>
    size_t filter(const engine::FilePattern& pattern, size_t from, Found found) const;

    QByteArray m_folder;
    platform::FolderWatch m_watch;
    std::shared_ptr<const platform::NameCollation> m_collation;
    std::vector<platform::FileName> m_subfolders;
    // The files' names as read, one after another with their ends, and their inode
    // numbers; given their keys only when a list first needs them (not for Dir1 alone).
    // Names are at most a few hundred bytes, files at most some millions: their total
    // fits the ends' 32 bits, which read() checks.
    QByteArray m_rawNames;
    std::vector<quint32> m_rawEnds;
    std::vector<quint64> m_inodes;
    std::vector<KeyHead> m_heads; // by position, once listed
    std::vector<OtherName> m_others;
    ListingOrder m_order; // once ordered
    bool m_ordered = false;
    bool m_listedOnce = false;
};

} // namespace tavrel::engine
