// The found files of a listing: the files the pattern matches, in the chosen order,
// cut at the list's capacity, with the count of those left out; with companions, each
// with the files that share its number. The window's list and tavrel-cli both take
// their files from here.
#pragma once

#include "engine/file_order.h"
#include "engine/file_pattern.h"
#include "engine/folder_listing.h"

#include <QByteArray>
#include <memory>
#include <span>
#include <vector>

namespace tavrel::engine {

class CompanionKeys;

struct FoundFiles {
    std::shared_ptr<const FolderListing> listing; // none: no file was found
    std::vector<quint32> positions;               // into the listing, in the chosen order
    qsizetype leftOut = 0;                        // files that match beyond the list's capacity
    // With companions: where each group of files that share one number starts among the
    // positions, and how many bytes of each file's name are the stem the new name
    // replaces. Both empty when each file is numbered on its own.
    std::vector<int> groupStarts;
    std::vector<int> stemLengths;

    // How many numbers the files take: one a group.
    qsizetype numberCount() const
    {
        return groupStarts.empty() ? qsizetype(positions.size()) : qsizetype(groupStarts.size());
    }

    // The exact names and the inode numbers the folder's read gave, in the same order.
    std::vector<QByteArray> names() const;
    std::vector<quint64> inodes() const;
};

// Why a name of a file list (tavrel-cli --files-from, the order set by hand) names no
// file the batch may take.
enum class ListedNameProblem {
    NoSuchFile, // no file of the folder has that name
    Folder,     // a folder (or a link to one) has it
    NotMatched, // a file has it, but the pattern does not match it
    Twice,      // the list gives it more than once
};

struct ListedNameRefusal {
    QByteArray name;
    ListedNameProblem problem = ListedNameProblem::NoSuchFile;

    friend bool operator==(const ListedNameRefusal&, const ListedNameRefusal&) = default;
};

// The orders by date and size take the facts of every file of the listing, by position
// (readFolderFacts); without them the names alone decide. With the listing's companion
// keys, each found file comes with its companions (withCompanions).
FoundFiles findFiles(const std::shared_ptr<FolderListing>& listing, const FilePattern& pattern,
                     OrderChoice choice, std::span<const OrderFacts> facts = {},
                     const CompanionKeys* companions = nullptr);

// The files a list names, in the list's order, cut at the list's capacity: exactly those
// files, each once. Empty names are no names (the end of the last line). A name refused
// is told in problems, each once, in the list's order; the others are found all the same.
// With the listing's companion keys, each file comes with its group, placed where the
// list first names one of its members: a companion the pattern does not match is taken
// for its group when another member is matched, and several members of one group are
// one group.
FoundFiles findListedFiles(const std::shared_ptr<FolderListing>& listing,
                           const FilePattern& pattern, std::span<const QByteArray> names,
                           const CompanionKeys* companions,
                           std::vector<ListedNameRefusal>* problems);

} // namespace tavrel::engine
