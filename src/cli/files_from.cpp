/*
 * Reads a whole list of names into memory, from a file or the standard input, splits it at one
 * separator byte, and words the refusal for names the batch may not take. The bytes are kept as
 * they are: nothing is trimmed, decoded or checked here. The two steps meet only in the caller,
 * which matches the names against the folder in between and passes the refusals back to be
 * written.
 */
#include "cli/files_from.h"

#include "cli/name_quoting.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavrel::cli {
namespace {

QString reason(engine::ListedNameProblem problem, const QString& pattern)
{
    switch (problem) {
    case engine::ListedNameProblem::NoSuchFile:
        return QCoreApplication::translate("Cli", "nenhum arquivo da pasta tem esse nome");
    case engine::ListedNameProblem::Folder:
        return QCoreApplication::translate("Cli", "é uma pasta");
    case engine::ListedNameProblem::NotMatched:
        return QCoreApplication::translate("Cli", "o padrão '%1' não o escolhe").arg(pattern);
    case engine::ListedNameProblem::Twice:
        return QCoreApplication::translate("Cli", "aparece mais de uma vez na lista");
    }
    // The switch has no default, so a compiler can warn when a new problem gets no words.
    return {};
}

} // namespace

std::optional<std::vector<QByteArray>> readNameList(const QByteArray& list, bool nulSeparated,
                                                    int& error)
{
    const bool standardInput = list == "-";
    // A file that is really named "-" can still be given as "./-".
    const int fd = standardInput ? STDIN_FILENO : ::open(list.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    QByteArray content;
    char buffer[65536];
    ssize_t got = 0;
    // A stop signal interrupts the read (the handlers do not restart it): the run ends.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, got);
    // Taken before close(), which may set errno itself. The caller words its message from this
    // value.
    error = got < 0 ? errno : 0;
    if (!standardInput)
        ::close(fd);
    // A failed read drops what came before it: half a list would number the wrong files.
    if (got < 0)
        return std::nullopt;
    std::vector<QByteArray> names;
    const char end = nulSeparated ? '\0' : '\n';
    for (qsizetype start = 0; start < content.size();) {
        // The separator ends a name, so a last one adds no empty name: "a\nb\n" and "a\nb" both
        // give a and b. An empty line between two names does give an empty name.
        qsizetype stop = content.indexOf(end, start);
        if (stop < 0)
            stop = content.size();
        names.push_back(content.mid(start, stop - start));
        start = stop + 1;
    }
    return names;
}

QByteArray listRefusalText(const std::vector<engine::ListedNameRefusal>& refused,
                           const QString& pattern)
{
    QByteArray text = "tavrel-cli: " +
                      QCoreApplication::translate(
                          "Cli", "A lista de --files-from foi recusada, sem tocar em nenhum "
                                 "arquivo:")
                          .toUtf8() +
                      '\n';
    for (const engine::ListedNameRefusal& name : refused)
        text += quotedName(name.name) + ": " + reason(name.problem, pattern).toUtf8() + '\n';
    return text;
}

} // namespace tavrel::cli
