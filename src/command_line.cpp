#include "command_line.h"

#include "platform/app_info.h"
#include "platform/files/current_folder.h"
#include "platform/files/folder_reader.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tavrel {

namespace {

constexpr auto kProgramName = "tavrel"_L1;

// Options that QGuiApplication and QApplication read themselves, with and without a value.
// They are declared, hidden from the help, only so that their values are not taken for
// the folder argument.
constexpr const char* kQtValueOptions[] = {"platform",      "platformpluginpath",
                                           "platformtheme", "plugin",
                                           "qmljsdebugger", "qwindowgeometry",
                                           "geometry",      "qwindowicon",
                                           "icon",          "qwindowtitle",
                                           "title",         "session",
                                           "display",       "name",
                                           "visual",        "style",
                                           "stylesheet"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The arguments are read as Latin-1 so that every byte maps to one character and back:
// a folder name that is not valid UTF-8 keeps its exact bytes, and so does an unknown
// option quoted in the parser's (plain ASCII) error message.
QByteArray argumentBytes(const QString& text)
{
    return text.toLatin1();
}

QByteArray versionText()
{
    return QByteArray(kProgramName.data()) + ' ' + QByteArray::number(platform::kAppInfo.major) +
           '.' + QByteArray::number(platform::kAppInfo.minor) + '.' +
           QByteArray::number(platform::kAppInfo.revision) + '\n';
}

// The parser names the program by argv[0] of the application object, or
// "<executable_name>" without one; the usage line names it as a user types it.
QByteArray helpText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    const qsizetype optionsAt = text.indexOf(" [options]"_L1);
    if (optionsAt > 0)
        text.replace(0, optionsAt, "Usage: "_L1 + kProgramName);
    return text.toUtf8();
}

CommandLine endWith(int status, QByteArray output, QByteArray error)
{
    CommandLine result;
    result.exitStatus = status;
    result.output = std::move(output);
    result.error = std::move(error);
    return result;
}

CommandLine usageError(const QByteArray& message)
{
    return endWith(kUsageExitStatus, {}, QByteArray(kProgramName.data()) + ": " + message + '\n');
}

QByteArray absoluteFolder(const QByteArray& folder)
{
    if (folder.startsWith('/'))
        return folder;
    return platform::currentFolder() + '/' + folder;
}

} // namespace

CommandLine readCommandLine(const QList<QByteArray>& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        u"Renames, in one batch, the files of a folder that match a pattern."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Displays help on commandline options."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Displays version information."_s);
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(u"PASTA"_s, u"The folder to open (default: the current folder)."_s,
                                 u"[PASTA]"_s);

    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts.append(QString::fromLatin1(argument));
    if (texts.isEmpty())
        texts.append(kProgramName);

    if (!parser.parse(texts))
        return usageError(argumentBytes(parser.errorText()));
    if (parser.isSet(version))
        return endWith(0, versionText(), {});
    if (parser.isSet(help))
        return endWith(0, helpText(parser), {});

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return usageError("Too many arguments: only one folder can be given.");

    CommandLine result;
    result.startWindow = true;
    if (folders.isEmpty())
        return result;
    const QByteArray folder = argumentBytes(folders.first());
    if (const platform::FolderReader reader(folder); !reader.isOpen())
        return usageError("Cannot open folder '" + folder + "': " + std::strerror(reader.error()));
    result.startFolder = absoluteFolder(folder);
    return result;
}

} // namespace tavrel
