// Tavrel: renames, in one batch, the files of a folder that match a pattern.
#include "main_window/window/command_line.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/fonts.h"
#include "platform/files/linux_file_operations.h"
#include "platform/files/program_output.h"
#include "texts/language.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The command line is read before any window system is reached, so that --help,
    // --version and a wrong argument answer in a terminal without a display. Its texts
    // are translated already: translators need an application object, a plain one here.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    tavrel::CommandLine commandLine;
    {
        const QCoreApplication core(argc, argv);
        tavrel::texts::installTranslations();
        commandLine = tavrel::readCommandLine(arguments);
    }
    tavrel::platform::writeText(stdout, commandLine.output);
    tavrel::platform::writeText(stderr, commandLine.error);
    if (!commandLine.startWindow)
        return commandLine.exitStatus;

    tavrel::platform::raiseDescriptorLimit();
    QApplication app(argc, argv);
    tavrel::texts::installTranslations();
    QApplication::setFont(tavrel::platform::defaultDialogFont());
    tavrel::main_window::MainWindowOptions options;
    options.startFolder = commandLine.startFolder;
    options.listAtStart = !commandLine.startFolder.isEmpty();
    tavrel::main_window::MainWindow window(std::move(options));
    window.show();
    return QApplication::exec();
}
