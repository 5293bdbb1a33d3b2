// Reading the program's command line: an optional folder to start in, --help and
// --version.
#pragma once

#include <QByteArray>
#include <QList>

namespace tavrel {

struct CommandLine {
    bool startWindow = false; // false: the program ends with exitStatus, showing no window
    int exitStatus = 0;
    QByteArray output;      // text for standard output
    QByteArray error;       // text for standard error
    QByteArray startFolder; // absolute, exact bytes; empty: the current folder
};

// Exit status for a command line that cannot be used: an unknown option, too many
// arguments, or a folder that cannot be opened.
inline constexpr int kUsageExitStatus = 2;

// Reads the arguments as the program received them (the program's name first). A folder
// argument must name a folder that can be read; a relative one is taken from the current
// folder. Qt's own options (-platform, -style and the like) are accepted and left for
// QApplication, which takes them out of argv.
CommandLine readCommandLine(const QList<QByteArray>& arguments);

} // namespace tavrel
