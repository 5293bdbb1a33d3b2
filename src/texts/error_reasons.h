// Why a file operation failed, in words a user reads.
#pragma once

#include <QString>

namespace tavrel::texts {

// Portuguese words for the usual errors; the system's own text for the others.
QString errorReason(int error);

} // namespace tavrel::texts
