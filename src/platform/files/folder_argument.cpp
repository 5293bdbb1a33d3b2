#include "platform/files/folder_argument.h"

#include "platform/files/descriptor.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

// What the kernel calls the opened folder: the link /proc keeps for the descriptor.
// Nothing when /proc is not there, or the folder was removed since it was opened.
QByteArray descriptorPath(int descriptor)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    if (!target.startsWith('/') || target.endsWith(" (deleted)"))
        return {};
    return target;
}

} // namespace

OpenedFolder openFolderArgument(const QByteArray& argument)
{
    OpenedFolder opened;
    if (argument.isEmpty() || argument.contains('\0')) {
        opened.error = ENOENT;
        return opened;
    }
    Descriptor folder(::open(argument.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        opened.error = errno;
        return opened;
    }
    opened.path = descriptorPath(folder.get());
    if (opened.path.isEmpty()) {
        // Without /proc: the C library resolves the same links, one after another.
        char* resolved = ::realpath(argument.constData(), nullptr);
        if (!resolved) {
            opened.error = errno;
            return opened;
        }
        opened.path = QByteArray(resolved);
        std::free(resolved);
    }
    return opened;
}

QByteArray folderNotOpened(QByteArray sentence, const QByteArray& folder, const QByteArray& reason)
{
    sentence.replace("%2", reason);
    const qsizetype folderAt = sentence.indexOf("%1");
    if (folderAt < 0)
        return sentence;
    return sentence.left(folderAt) + folder + sentence.mid(folderAt + 2);
}

} // namespace tavrel::platform
