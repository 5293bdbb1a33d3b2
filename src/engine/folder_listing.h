// A folder read once: its subfolders for Dir1, and its files in the found-files order,
// kept so that another pattern filters them instead of reading the folder again.
#pragma once

#include "engine/file_order.h"
#include "engine/file_pattern.h"
#include "platform/files/file_name.h"
#include "platform/files/folder_watch.h"
#include "platform/files/name_collation.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tavrel::engine {

// A listed file with its sort key, made once per listing.
struct ListedName {
    platform::FileName name;
    platform::NameSortKey key;
};

// The most entries the found-files list holds.
inline constexpr int kListCapacity = 32767;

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
    // many match in all, those beyond the cut included.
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
    // A file at a position that matching() gave. A name of printable ASCII gets its own
    // byte array and text here, when first asked for: a list only asks for the rows it
    // shows and the batch for the files it renames. Safe from any number of threads at
    // once, also while the listing's own thread runs matching(): each name is made once,
    // under a lock, and never changes after; matching() reads no name made here.
    const ListedName& file(quint32 position) const
    {
        if (!m_named[position].load(std::memory_order_acquire))
            nameFile(position);
        return m_files[position];
    }

    FolderListing(const QByteArray& folder,
                  std::shared_ptr<const platform::NameCollation> collation);

private:
    // Decodes the names for matching and sorting, once, at the first list made.
    void prepareOnce();
    void prepareFiles();
    void nameFile(quint32 position) const;
    void sortFiles();
    // Every file's name as the orders take it, by position.
    std::vector<OrderedName> orderedNames() const;
    QByteArrayView rawName(quint32 position) const
    {
        const qsizetype start = position == 0 ? 0 : m_rawEnds[position - 1];
        return QByteArrayView(m_rawNames).sliced(start, m_rawEnds[position] - start);
    }
    // Sorts the positions in the found-files order and keeps the first `keep`: cut
    // with nth_element first when there are more, then the kept part sorted.
    void sortPositions(std::vector<quint32>& positions, size_t keep) const;
    QStringView folded(size_t slot) const
    {
        const qsizetype start = slot == 0 ? 0 : m_foldedEnds[slot - 1];
        return QStringView(m_folded).sliced(start, m_foldedEnds[slot] - start);
    }
    bool less(quint32 a, quint32 b) const
    {
        return m_collation->compare(rawName(a), sortText(a), m_files[a].key, rawName(b),
                                    sortText(b), m_files[b].key) < 0;
    }
    // The text a comparison reads: that of a name with the collation's own key, made
    // with the key. A name with a table key is compared by its raw bytes, which are its
    // text: its own text, which file() may be making on another thread, is never read.
    QStringView sortText(quint32 position) const
    {
        const ListedName& file = m_files[position];
        return file.key.full ? QStringView(file.name.text) : QStringView();
    }

    QByteArray m_folder;
    platform::FolderWatch m_watch;
    std::shared_ptr<const platform::NameCollation> m_collation;
    std::vector<platform::FileName> m_subfolders;
    // The files' names as read, one after another with their ends; given their keys
    // only when a list first needs them (not for Dir1 alone).
    QByteArray m_rawNames;
    std::vector<qsizetype> m_rawEnds;
    std::vector<quint64> m_inodes; // by position, as the read gave them
    // In read order. A name of printable ASCII is sorted by its raw bytes, and gets its
    // own byte array and text only once asked for (file()): m_named tells which names
    // are made, and m_naming lets one thread at a time make one.
    mutable std::vector<ListedName> m_files;
    std::unique_ptr<std::atomic<bool>[]> m_named;
    mutable std::mutex m_naming;
    // The case-folded names the pattern is matched against, one after another in one
    // buffer, so that filtering walks memory in sequence: in read order until sorted,
    // then in the found-files order (slot k holds the name at m_order[k]).
    QString m_folded;
    std::vector<qsizetype> m_foldedEnds;
    std::vector<quint32> m_order; // positions in the found-files order, once sorted
    bool m_sorted = false;
    bool m_listedOnce = false;
};

} // namespace tavrel::engine
