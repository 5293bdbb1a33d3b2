#include "platform/files/file_operations.h"

#include <cstring>

namespace tavrel::platform {

bool isPlainFileName(const QByteArray& name)
{
    // Asked of every name of a batch, a few times each: the length first, then a search
    // for each byte no name may hold.
    const char* bytes = name.constData();
    const size_t size = static_cast<size_t>(name.size());
    if (size == 0 || (bytes[0] == '.' && (size == 1 || (size == 2 && bytes[1] == '.'))))
        return false;
    return !std::memchr(bytes, '/', size) && !std::memchr(bytes, '\0', size);
}

} // namespace tavrel::platform
