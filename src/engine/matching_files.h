// The files of a folder that a pattern finds, in the found-files order and cut at the
// list's capacity: what File1 holds and what List1 shows.
#pragma once

#include "file_name.h"
#include "file_pattern.h"

#include <vector>

namespace tavrel::engine {

// An entry with its sort key, so that lists fed from it need not fold names again.
struct ListedName {
    platform::FileName name;
    QString key; // case-folded text
};

// The most entries the found-files list holds.
inline constexpr int kListCapacity = 32767;

// The files of the folder that match the pattern, sorted, at most kListCapacity.
std::vector<ListedName> listMatchingFiles(const QByteArray& folder,
                                          const platform::FilePattern& pattern);

} // namespace tavrel::engine
