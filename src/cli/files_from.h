// tavrel-cli --files-from: the names of the files to number, in their order, read from a
// file or from the standard input, and the lines that say why a name was refused.
#pragma once

#include "engine/found_files.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tavrel::cli {

// The names of the list, by their exact bytes: one a line, or each ended by a NUL. The
// list's name "-" reads the standard input. Nothing when it cannot be read (error holds
// errno), or when a stop signal came while it was read (error is EINTR).
std::optional<std::vector<QByteArray>> readNameList(const QByteArray& list, bool nulSeparated,
                                                    int& error);

// The first line of the refusal, then one line for each name refused, the name by its
// bytes (quoted as the file lines quote it) and why; pattern is the one in force.
QByteArray listRefusalText(const std::vector<engine::ListedNameRefusal>& refused,
                           const QString& pattern);

} // namespace tavrel::cli
