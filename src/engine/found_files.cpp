#include "engine/found_files.h"

#include "engine/companion_groups.h"

namespace tavrel::engine {

std::vector<QByteArray> FoundFiles::names() const
{
    std::vector<QByteArray> names;
    names.reserve(positions.size());
    for (const quint32 position : positions)
        names.push_back(listing->fileBytes(position).toByteArray());
    return names;
}

std::vector<quint64> FoundFiles::inodes() const
{
    std::vector<quint64> inodes;
    inodes.reserve(positions.size());
    for (const quint32 position : positions)
        inodes.push_back(listing->fileInode(position));
    return inodes;
}

FoundFiles findFiles(const std::shared_ptr<FolderListing>& listing, const FilePattern& pattern,
                     OrderChoice choice, std::span<const OrderFacts> facts,
                     const CompanionKeys* companions)
{
    FoundFiles found;
    found.listing = listing;
    size_t matched = 0;
    found.positions = listing->matching(pattern, choice, facts, &matched);
    found.leftOut = static_cast<qsizetype>(matched - found.positions.size());
    if (companions)
        return withCompanions(found, *companions, choice, facts);
    return found;
}

} // namespace tavrel::engine
