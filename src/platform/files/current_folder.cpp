#include "platform/files/current_folder.h"

#include <filesystem>
#include <system_error>

namespace tavrel::platform {

QByteArray currentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return {};
    const std::string& bytes = folder.native();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace tavrel::platform
