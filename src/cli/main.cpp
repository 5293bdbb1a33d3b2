// tavrel-cli: the batch of Tavrel's window from a terminal, through the same engine. It
// needs no display: it links Qt Core only.
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "platform/files/linux_file_operations.h"

#include <clocale>
#include <cstdio>

namespace {

void write(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // The locale's collation orders the list, as in the window.
    std::setlocale(LC_ALL, "");
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const tavrel::cli::ParsedOptions parsed = tavrel::cli::parseOptions(arguments);
    write(stdout, parsed.output);
    write(stderr, parsed.error);
    if (!parsed.proceed)
        return parsed.status;
    tavrel::platform::raiseDescriptorLimit();
    return tavrel::cli::runCli(parsed.options);
}
