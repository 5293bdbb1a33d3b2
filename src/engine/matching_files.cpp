/*
 * Reads a folder anew at each call and returns the files a pattern matches, sorted and cut at
 * kListCapacity.
 */
#include "matching_files.h"

#include "folder_reader.h"

#include <algorithm>

namespace tavrel::engine {

std::vector<ListedName> listMatchingFiles(const QByteArray& folder,
                                          const platform::FilePattern& pattern)
{
    std::vector<ListedName> names;
    // An empty pattern matches nothing here, and the folder is not even read.
    if (pattern.isEmpty())
        return names;
    platform::forEachFolderEntry(folder, [&](const char* bytes, platform::EntryKind kind) {
        if (kind != platform::EntryKind::File)
            return;
        platform::FileName name = platform::FileName::fromBytes(QByteArray(bytes));
        // The folded text serves twice, for the match and then as the sort key, so it is made once
        // per file.
        QString key = platform::FileNameOrder::foldedText(name.text);
        if (pattern.matchesFolded(key))
            names.push_back({std::move(name), std::move(key)});
    });
    const auto less = [](const ListedName& a, const ListedName& b) {
        return platform::FileNameOrder::less(a.key, a.name, b.key, b.name);
    };
    // Only the part that is kept gets sorted; the names beyond it are dropped unsorted.
    if (names.size() > static_cast<size_t>(kListCapacity)) {
        std::partial_sort(names.begin(), names.begin() + kListCapacity, names.end(), less);
        names.resize(kListCapacity);
    } else {
        std::sort(names.begin(), names.end(), less);
    }
    return names;
}

} // namespace tavrel::engine
