#include "engine/batch_risks.h"

#include "platform/files/file_operations.h"

#include <array>

namespace tavrel::engine {
namespace {

// The folders of the system, each with all it holds. A folder of removable volumes
// (/run/media, where some desktops mount them) is the user's.
constexpr std::array<const char*, 17> kSystemTrees = {
    "/bin",  "/boot", "/dev",  "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/opt",
    "/proc", "/run",  "/sbin", "/srv", "/sys", "/usr",   "/var",   "/snap"};
// Folders that are the system's themselves, though what lies inside them is the users'.
constexpr std::array<const char*, 4> kSystemFoldersOnly = {"/", "/home", "/media", "/mnt"};
constexpr const char* kUserVolumes = "/run/media";

bool inside(const QByteArray& folder, const char* tree)
{
    const QByteArrayView root(tree);
    return folder == root ||
           (folder.startsWith(root) && folder.size() > root.size() && folder[root.size()] == '/');
}

} // namespace

bool isSystemFolder(const QByteArray& folder)
{
    for (const char* only : kSystemFoldersOnly) {
        if (folder == QByteArrayView(only))
            return true;
    }
    if (inside(folder, kUserVolumes) && folder != kUserVolumes)
        return false;
    for (const char* tree : kSystemTrees) {
        if (inside(folder, tree))
            return true;
    }
    return false;
}

BatchRisks assessRisks(const BatchRequest& request, const QByteArray& homeFolder)
{
    BatchRisks risks;
    if (request.copyMode || request.names.empty())
        return risks;
    if (!homeFolder.isEmpty() && request.folder == homeFolder)
        risks.place = BatchPlace::HomeFolder;
    else if (isSystemFolder(request.folder))
        risks.place = BatchPlace::SystemFolder;
    for (const QByteArray& name : request.names) {
        if (platform::isHiddenName(name))
            risks.hiddenNames.push_back(name);
    }
    return risks;
}

} // namespace tavrel::engine
