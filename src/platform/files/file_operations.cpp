#include "platform/files/file_operations.h"

#include <algorithm>

namespace tavrel::platform {

bool isPlainFileName(const QByteArray& name)
{
    // Asked of every name of a batch, a few times each: one pass over the bytes.
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; });
}

} // namespace tavrel::platform
