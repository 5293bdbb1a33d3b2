/*
 * Finds the process's current folder and the user's home folder, and reports failure as an empty
 * array.
 */
#include "platform/files/current_folder.h"

#include "platform/files/folder_argument.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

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

QByteArray homeFolder()
{
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        // The account record lives in storage the library may reuse on a later call, so the name
        // is copied out at once.
        if (const passwd* account = ::getpwuid(::getuid()))
            home = account->pw_dir;
    }
    return home.isEmpty() ? QByteArray() : openFolderArgument(home).path;
}

} // namespace tavrel::platform
