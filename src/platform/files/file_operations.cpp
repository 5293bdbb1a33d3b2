#include "platform/files/file_operations.h"

namespace tavrel::platform {

bool isPlainFileName(const QByteArray& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    return !name.contains('/') && !name.contains('\0');
}

} // namespace tavrel::platform
