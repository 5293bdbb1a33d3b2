// The orders the found-files list can be given before the batch numbers it: the
// window's orders, named by the words the settings store uses.
#pragma once

#include "engine/file_order.h"
#include "engine/file_pattern.h"
#include "engine/matching_files.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavrel::cli {

// The words of the orders tavrel-cli accepts, for the help and the error message.
QStringList orderNames();
bool isKnownOrder(const QString& name);

// The files of the listing that match the pattern, in the chosen order, at most the
// list's capacity (the first ones in that order); matched gets how many match in all.
// The orders by date and size read every file's facts first, with a progress line on a
// terminal; nothing when a stop signal came while they were read.
std::optional<std::vector<quint32>> orderedFiles(engine::FolderListing& listing,
                                                 const engine::FilePattern& pattern,
                                                 engine::OrderChoice choice, bool quiet,
                                                 size_t* matched);

} // namespace tavrel::cli
