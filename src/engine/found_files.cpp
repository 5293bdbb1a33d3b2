/*
 * Picks the files a batch works on from a folder listing, either by pattern in a chosen order or
 * by a list of names in that list's own order. Both ways yield positions into the shared listing,
 * cut them at the list's capacity and count the rest in leftOut. Companions are added last, so the
 * cut falls on the matched files or units, before their groups are filled in.
 */
#include "engine/found_files.h"

#include "engine/companion_groups.h"

#include <QHash>
#include <QSet>

namespace tavrel::engine {

// The listing is touched only inside the loop, so a result with no positions may have a null
// listing.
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
    // matched counts the files before the cut: with 40000 matches and 32767 positions kept,
    // leftOut is 7233.
    found.leftOut = static_cast<qsizetype>(matched - found.positions.size());
    if (companions)
        return withCompanions(found, *companions, choice, facts);
    return found;
}

FoundFiles findListedFiles(const std::shared_ptr<FolderListing>& listing,
                           const FilePattern& pattern, std::span<const QByteArray> names,
                           const CompanionKeys* companions,
                           std::vector<ListedNameRefusal>* problems)
{
    FoundFiles found;
    found.listing = listing;
    // The keys are views into the listing's own bytes, not copies; the shared pointer keeps them
    // alive during the lookups.
    QHash<QByteArrayView, quint32> positionOf;
    positionOf.reserve(qsizetype(listing->fileCount()));
    for (quint32 position = 0; position < listing->fileCount(); ++position)
        positionOf.insert(listing->fileBytes(position), position);
    QSet<QByteArray> folders; // filled at the first name no file has
    QSet<QByteArray> refusedNames;
    // Only the first problem of a name is told: a name refused as NotMatched and then given again
    // is not reported as Twice as well.
    const auto refuse = [&](const QByteArray& name, ListedNameProblem problem) {
        if (problems && !refusedNames.contains(name)) {
            refusedNames.insert(name);
            problems->push_back({name, problem});
        }
    };

    std::vector<bool> listed(listing->fileCount(), false);
    std::vector<bool> groupTaken(companions ? companions->keyCount() : 0, false);
    std::vector<quint32> units; // a file, or the file that stands for its group
    for (const QByteArray& name : names) {
        if (name.isEmpty())
            continue;
        const auto at = positionOf.constFind(QByteArrayView(name));
        if (at == positionOf.cend()) {
            if (folders.isEmpty()) {
                for (const platform::FileName& folder : listing->subfolders())
                    folders.insert(folder.bytes);
            }
            refuse(name, folders.contains(name) ? ListedNameProblem::Folder
                                                : ListedNameProblem::NoSuchFile);
            continue;
        }
        const quint32 position = *at;
        if (listed[position]) {
            refuse(name, ListedNameProblem::Twice);
            continue;
        }
        // Marked before the pattern is tried, so that a repeat is caught above whatever becomes of
        // the first mention.
        listed[position] = true;
        quint32 unit = position;
        if (!listing->fileMatches(position, pattern)) {
            // A companion comes for its group when the pattern matches one of its members.
            bool grouped = false;
            if (companions) {
                for (const quint32 member : companions->filesOf(companions->keyOf(position))) {
                    if (member != position && listing->fileMatches(member, pattern)) {
                        // The matched member stands for the group from here on; the companion's
                        // own position is dropped.
                        unit = member;
                        grouped = true;
                        break;
                    }
                }
            }
            if (!grouped) {
                refuse(name, ListedNameProblem::NotMatched);
                continue;
            }
        }
        // A later member of a taken group is skipped without a refusal, since its file already
        // comes with the group. If a.xmp and a.jpg share a key and only a.jpg matches, the list
        // "a.xmp, a.jpg" gives the one unit a.jpg, at the place of a.xmp.
        if (companions) {
            const quint32 key = companions->keyOf(unit);
            if (groupTaken[key])
                continue;
            groupTaken[key] = true;
        }
        units.push_back(unit);
    }

    // Units are counted here, so a group weighs as one: 32770 units leave out 3.
    const size_t capacity = static_cast<size_t>(kListCapacity);
    if (units.size() > capacity) {
        found.leftOut = static_cast<qsizetype>(units.size() - capacity);
        units.resize(capacity);
    }
    found.positions = std::move(units);
    // The groups keep the list's order: no order of their own is asked for.
    if (companions)
        return withCompanions(found, *companions, OrderChoice{});
    return found;
}

} // namespace tavrel::engine
