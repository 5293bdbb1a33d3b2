// A folder read once: its subfolders for Dir1, and its files in the found-files order,
// kept so that another pattern filters them instead of reading the folder again.
#pragma once

#include "engine/file_pattern.h"
#include "platform/files/file_name.h"
#include "platform/files/folder_watch.h"
#include "platform/files/name_collation.h"

#include <memory>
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
    // most kListCapacity: the first ones in that order when more match.
    std::vector<quint32> matching(const engine::FilePattern& pattern);
    // How many files match the pattern, with no limit: more than matching() gives when
    // the list is full.
    qsizetype countMatching(const engine::FilePattern& pattern);
    // A file at a position that matching() gave. A name of printable ASCII gets its own
    // byte array and text here, when first asked for: a list only asks for the rows it
    // shows and the batch for the files it renames.
    const ListedName& file(quint32 position) const
    {
        ListedName& file = m_files[position];
        if (file.name.bytes.isEmpty())
            file.name = platform::FileName::fromBytes(rawName(position).toByteArray());
        return file;
    }

    FolderListing(const QByteArray& folder,
                  std::shared_ptr<const platform::NameCollation> collation);

private:
    void prepareFiles();
    void sortFiles();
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
        // Names not yet given their own byte array and text are compared by their raw
        // bytes, which for them are the text.
        return m_collation->compare(rawName(a), m_files[a].name.text, m_files[a].key, rawName(b),
                                    m_files[b].name.text, m_files[b].key) < 0;
    }

    QByteArray m_folder;
    platform::FolderWatch m_watch;
    std::shared_ptr<const platform::NameCollation> m_collation;
    std::vector<platform::FileName> m_subfolders;
    // The files' names as read, one after another with their ends; given their keys
    // only when a list first needs them (not for Dir1 alone).
    QByteArray m_rawNames;
    std::vector<qsizetype> m_rawEnds;
    // In read order. A name of printable ASCII is sorted by its raw bytes, and gets its
    // own byte array and text only once asked for (file()).
    mutable std::vector<ListedName> m_files;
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
