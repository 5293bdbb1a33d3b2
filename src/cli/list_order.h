// The orders the found-files list can be given before the batch numbers it.
#pragma once

#include "engine/matching_files.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tavrel::cli {

// The names of the orders tavrel-cli accepts, for the help and the error message.
QStringList orderNames();
bool isKnownOrder(const QString& name);
// An order the window is about to get, not yet here.
bool isComingOrder(const QString& name);

// Puts the listed files (positions in the listing, in the found-files order) in the
// named order, reversed when asked.
void applyOrder(const QString& name, bool reverse, engine::FolderListing& listing,
                std::vector<quint32>& positions);

} // namespace tavrel::cli
