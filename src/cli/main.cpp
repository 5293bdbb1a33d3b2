// tavrel-cli: the batch of Tavrel's window from a terminal, through the same engine. It
// needs no display: it links Qt Core only.
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "platform/files/linux_file_operations.h"
#include "platform/files/program_output.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    // The locale's collation orders the list, as in the window.
    std::setlocale(LC_ALL, "");
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    // The application object holds the translators: the help, the messages and the
    // reports follow the user's language. It is given the program's name alone, so that
    // it takes none of the arguments for itself.
    int applicationArgc = 1;
    const QCoreApplication application(applicationArgc, argv);
    tavrel::texts::installTranslations();
    const tavrel::cli::ParsedOptions parsed = tavrel::cli::parseOptions(arguments);
    tavrel::platform::writeText(stdout, parsed.output);
    tavrel::platform::writeText(stderr, parsed.error);
    if (!parsed.proceed)
        return parsed.status;
    tavrel::platform::raiseDescriptorLimit();
    return tavrel::cli::runCli(parsed.options);
}
