// Why a file operation failed, in words a user reads.
#pragma once

#include <QString>

namespace tavrel::texts {

// Portuguese words for every error: the usual ones by name, any other by its number.
QString errorReason(int error);

} // namespace tavrel::texts
