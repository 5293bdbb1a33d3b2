#include "main_window/window/command_line.h"

#include "platform/files/folder_argument.h"
#include "platform/files/program_output.h"
#include "texts/error_reasons.h"
#include "texts/language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cerrno>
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

// The parser's message in UTF-8 (its words are translated), with the unknown option
// names in it by their exact bytes.
QByteArray parserErrorBytes(const QCommandLineParser& parser)
{
    const QString text = parser.errorText();
    QStringList names = parser.unknownOptionNames();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QByteArray bytes;
    QString words;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto name = std::find_if(names.cbegin(), names.cend(), [&](const QString& n) {
            return !n.isEmpty() && QStringView(text).mid(at).startsWith(n);
        });
        if (name == names.cend()) {
            words += text[at++];
            continue;
        }
        bytes += words.toUtf8() + argumentBytes(*name);
        words.clear();
        at += name->size();
    }
    return bytes + words.toUtf8();
}

// The parser names the program by argv[0] of the application object, or
// "<executable_name>" without one; the usage line names it as a user types it. The words
// around the name are the parser's own, in the language of Qt's texts.
QByteArray helpText(const QCommandLineParser& parser)
{
    // Qt's own texts, translated by Qt's translations (so named through a variable, which
    // keeps them out of the program's translation files).
    const char* const parserTexts = "QCommandLineParser";
    QString text = parser.helpText();
    const QString options = u' ' + QCoreApplication::translate(parserTexts, "[options]");
    const qsizetype optionsAt = text.indexOf(options);
    if (optionsAt > 0)
        text.replace(0, optionsAt,
                     QCoreApplication::translate(parserTexts, "Usage: %1").arg(kProgramName));
    return text.toUtf8();
}

QString commandLineText(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// The reason a folder cannot be opened: the program's own wording in its Portuguese, the
// system's (English) wording in a translation.
QByteArray reasonText(int error)
{
    if (texts::installedLanguage().isEmpty()) {
        // The file layer's "o arquivo não existe mais" would speak of a file.
        if (error == ENOENT)
            return commandLineText(QT_TRANSLATE_NOOP("CommandLine", "a pasta não existe")).toUtf8();
        return texts::errorReason(error).toUtf8();
    }
    return std::strerror(error);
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

} // namespace

CommandLine readCommandLine(const QList<QByteArray>& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(commandLineText(
        QT_TRANSLATE_NOOP("CommandLine", "Renomeia, num lote, os arquivos de uma pasta que "
                                         "combinam com um padrão.")));
    const QCommandLineOption help(
        {u"h"_s, u"help"_s},
        commandLineText(QT_TRANSLATE_NOOP("CommandLine", "Mostra a ajuda das opções.")));
    const QCommandLineOption version(
        {u"v"_s, u"version"_s},
        commandLineText(QT_TRANSLATE_NOOP("CommandLine", "Mostra a versão do programa.")));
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
    const QString folderName = commandLineText(QT_TRANSLATE_NOOP("CommandLine", "PASTA"));
    parser.addPositionalArgument(folderName,
                                 commandLineText(QT_TRANSLATE_NOOP(
                                     "CommandLine", "A pasta a abrir (sem ela, a pasta atual).")),
                                 u'[' + folderName + u']');

    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts.append(QString::fromLatin1(argument));
    if (texts.isEmpty())
        texts.append(kProgramName);

    if (!parser.parse(texts))
        return usageError(parserErrorBytes(parser));
    if (parser.isSet(version))
        return endWith(0, platform::versionLine(kProgramName.data()), {});
    if (parser.isSet(help))
        return endWith(0, helpText(parser), {});

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return usageError(
            commandLineText(
                QT_TRANSLATE_NOOP("CommandLine", "Argumentos demais: só uma pasta pode ser dada."))
                .toUtf8());

    CommandLine result;
    result.startWindow = true;
    if (folders.isEmpty())
        return result;
    const QByteArray folder = argumentBytes(folders.first());
    const platform::OpenedFolder opened = platform::openFolderArgument(folder);
    if (opened.path.isEmpty()) {
        return usageError(platform::folderNotOpened(
            commandLineText(
                QT_TRANSLATE_NOOP("CommandLine", "Não foi possível abrir a pasta '%1': %2"))
                .toUtf8(),
            folder, reasonText(opened.error)));
    }
    result.startFolder = opened.path;
    return result;
}

} // namespace tavrel
