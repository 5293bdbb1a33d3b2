#include "cli/cli_options.h"

#include "cli/list_order.h"
#include "engine/file_pattern.h"
#include "engine/numbers.h"
#include "platform/app_info.h"
#include "platform/files/current_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>

namespace tavrel::cli {
namespace {

constexpr char kProgram[] = "tavrel-cli";

enum class Key {
    Pattern,
    Code,
    Start,
    Extension,
    Copy,
    Order,
    Reverse,
    DryRun,
    Undo,
    Yes,
    NoUndo,
    Json,
    Quiet,
    Help,
    Version,
    Complete
};

struct KnownOption {
    char shortName; // 0: none
    const char* longName;
    bool takesValue;
    Key key;
    bool listed = true; // false: a query for the shell's completion, left out of the help
};

constexpr KnownOption kOptions[] = {
    {'p', "pattern", true, Key::Pattern},  {'c', "code", true, Key::Code},
    {'s', "start", true, Key::Start},      {'e', "extension", true, Key::Extension},
    {0, "copy", false, Key::Copy},         {0, "order", true, Key::Order},
    {0, "reverse", false, Key::Reverse},   {'n', "dry-run", false, Key::DryRun},
    {0, "undo", false, Key::Undo},         {'y', "yes", false, Key::Yes},
    {0, "no-undo", false, Key::NoUndo},    {0, "json", false, Key::Json},
    {'q', "quiet", false, Key::Quiet},     {'h', "help", false, Key::Help},
    {'v', "version", false, Key::Version}, {0, "complete", true, Key::Complete, false},
};

const KnownOption* findShort(char name)
{
    for (const KnownOption& option : kOptions) {
        if (option.shortName != 0 && option.shortName == name)
            return &option;
    }
    return nullptr;
}

const KnownOption* findLong(QByteArrayView name)
{
    for (const KnownOption& option : kOptions) {
        if (name == QByteArrayView(option.longName))
            return &option;
    }
    return nullptr;
}

ParsedOptions endWith(int status, QByteArray output, QByteArray error)
{
    ParsedOptions parsed;
    parsed.status = status;
    parsed.output = std::move(output);
    parsed.error = std::move(error);
    return parsed;
}

QString cliText(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

ParsedOptions usageError(const QString& message)
{
    return endWith(
        kStatusUsage, {},
        QByteArray(kProgram) + ": " + message.toUtf8() + '\n' +
            cliText(QT_TRANSLATE_NOOP("Cli", "Use 'tavrel-cli --help' para ver as opções."))
                .toUtf8() +
            '\n');
}

QString unknownOption(const QString& option)
{
    return cliText(QT_TRANSLATE_NOOP("Cli", "Opção desconhecida: %1")).arg(option);
}

QString valueMissing(const QString& option)
{
    return cliText(QT_TRANSLATE_NOOP("Cli", "A opção %1 pede um valor.")).arg(option);
}

// The field's limit, in a sentence of its own for each field (a translation may need to
// word each differently).
QString tooLong(const char* sentence, int limit)
{
    return cliText(sentence).arg(limit);
}

// The option's value checked by the rules of its field; an error text when refused.
std::optional<QString> apply(Key key, const QByteArray& value, CliOptions& options,
                             bool& patternGiven)
{
    const QString text = QString::fromUtf8(value);
    switch (key) {
    case Key::Pattern:
        if (text.size() > kPatternLimit)
            return tooLong(QT_TRANSLATE_NOOP("Cli", "O padrão tem no máximo %1 caracteres."),
                           kPatternLimit);
        if (text.contains(u'/'))
            return cliText(QT_TRANSLATE_NOOP("Cli", "O padrão não pode conter \"/\"."));
        options.pattern = engine::trimmedPattern(text);
        patternGiven = true;
        return std::nullopt;
    case Key::Code:
        if (text.size() > kCodeLimit)
            return tooLong(
                QT_TRANSLATE_NOOP("Cli", "O código inicial tem no máximo %1 caracteres."),
                kCodeLimit);
        options.code = text;
        return std::nullopt;
    case Key::Start:
        if (text.size() > kStartLimit)
            return tooLong(QT_TRANSLATE_NOOP("Cli", "O início tem no máximo %1 caracteres."),
                           kStartLimit);
        if (!text.isEmpty() && !engine::isPlainDigits(text))
            return cliText(QT_TRANSLATE_NOOP("Cli", "O início aceita só algarismos: %1")).arg(text);
        options.start = text.isEmpty() ? QStringLiteral("000") : text;
        return std::nullopt;
    case Key::Extension:
        if (text.size() > kExtensionLimit)
            return tooLong(QT_TRANSLATE_NOOP("Cli", "A extensão tem no máximo %1 caracteres."),
                           kExtensionLimit);
        options.customExtension = true;
        options.extension = text;
        return std::nullopt;
    case Key::Order:
        if (!isKnownOrder(text))
            return cliText(QT_TRANSLATE_NOOP("Cli", "Ordem desconhecida: %1 (aceitas: %2)."))
                .arg(text, orderNames().join(QStringLiteral(", ")));
        options.order = text;
        return std::nullopt;
    case Key::Copy:
        options.copy = true;
        break;
    case Key::Reverse:
        options.reverse = true;
        break;
    case Key::DryRun:
        options.dryRun = true;
        break;
    case Key::Undo:
        options.undo = true;
        break;
    case Key::Yes:
        options.yes = true;
        break;
    case Key::NoUndo:
        options.noUndo = true;
        break;
    case Key::Json:
        options.json = true;
        break;
    case Key::Quiet:
        options.quiet = true;
        break;
    case Key::Help:
    case Key::Version:
    case Key::Complete:
        break;
    }
    return std::nullopt;
}

// What the shell's completion offers for a word: the options, or the values of one, one
// a line, from the tables the options are read with, so that the two never drift apart.
ParsedOptions completionAnswer(const QByteArray& query)
{
    QStringList candidates;
    if (query == "options") {
        for (const KnownOption& option : kOptions) {
            if (!option.listed)
                continue;
            candidates << QStringLiteral("--") + QLatin1String(option.longName);
            if (option.shortName != 0)
                candidates << u'-' + QString(QLatin1Char(option.shortName));
        }
    } else if (query == "orders") {
        candidates = orderNames();
    } else {
        return usageError(
            cliText(QT_TRANSLATE_NOOP("Cli", "--complete aceita options ou orders, não %1."))
                .arg(QString::fromUtf8(query)));
    }
    return endWith(kStatusDone, candidates.join(u'\n').toUtf8() + '\n', {});
}

} // namespace

QByteArray versionText()
{
    return QByteArray(kProgram) + ' ' + QByteArray::number(platform::kAppInfo.major) + '.' +
           QByteArray::number(platform::kAppInfo.minor) + '.' +
           QByteArray::number(platform::kAppInfo.revision) + '\n';
}

QByteArray helpText()
{
    // Three parts, each with its own line breaks: the translation lays out its own columns.
    const QString usage = cliText(QT_TRANSLATE_NOOP(
        "Cli", "Uso: tavrel-cli [OPÇÕES] PASTA\n"
               "Renomeia, num lote, os arquivos da PASTA que combinam com o padrão: cada um\n"
               "recebe código + número + extensão, na ordem da lista. Nenhum arquivo é\n"
               "sobrescrito.\n"));
    const QString options =
        cliText(QT_TRANSLATE_NOOP(
                    "Cli",
                    "Opções:\n"
                    "  -p, --pattern PADRÃO    padrões separados por ponto e vírgula: "
                    "'*.jpg;*.png'\n"
                    "                          (até 40 caracteres; obrigatório para um lote)\n"
                    "  -c, --code CÓDIGO       código inicial (padrão: MPQ; até 30 caracteres)\n"
                    "  -s, --start INÍCIO      primeiro número, só algarismos, até 5; os zeros à\n"
                    "                          esquerda dão as casas (padrão: 000)\n"
                    "  -e, --extension EXT     uma extensão para todos (até 5 caracteres; padrão:\n"
                    "                          cada arquivo mantém a sua)\n"
                    "      --copy              copia cada arquivo para o nome novo e o deixa como\n"
                    "                          estava (padrão: renomeia)\n"
                    "      --order ORDEM       a ordem da lista (padrão: alfabetica):\n"
                    "                          %1\n"
                    "      --reverse           a lista em ordem inversa (padrão: não)\n"
                    "  -n, --dry-run           mostra o que o lote faria, sem tocar em nada\n"
                    "      --undo              desfaz o último lote feito na PASTA\n"
                    "  -y, --yes               responde sim à pergunta do --undo\n"
                    "      --no-undo           faz o lote mesmo sem poder preparar o desfazer\n"
                    "      --json              escreve o plano ou o relatório em JSON\n"
                    "  -q, --quiet             não lista os arquivos nem mostra o progresso\n"
                    "  -h, --help              mostra esta ajuda\n"
                    "  -v, --version           mostra a versão\n"))
            .arg(orderNames().join(u'|'));
    const QString statuses = cliText(QT_TRANSLATE_NOOP(
        "Cli", "Saída: 0 tudo feito; 1 alguns arquivos falharam; 2 opção errada, pasta\n"
               "ilegível, desfazer recusado ou impossível; 3 lote recusado antes de tocar\n"
               "em qualquer arquivo, ou parado no fim da numeração; 130/143 interrompido\n"
               "(SIGINT/SIGTERM).\n"));
    return (usage + u'\n' + options + u'\n' + statuses).toUtf8();
}

ParsedOptions parseOptions(const QList<QByteArray>& arguments)
{
    ParsedOptions parsed;
    CliOptions& options = parsed.options;
    bool patternGiven = false;
    bool help = false, version = false;
    std::optional<QByteArray> completion;
    QList<QByteArray> positional;

    const auto take = [&](const KnownOption& option,
                          const QByteArray& value) -> std::optional<ParsedOptions> {
        if (option.key == Key::Help)
            help = true;
        if (option.key == Key::Version)
            version = true;
        if (option.key == Key::Complete)
            completion = value;
        if (const auto error = apply(option.key, value, options, patternGiven))
            return usageError(*error);
        return std::nullopt;
    };

    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional << argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument.startsWith("--")) {
            const qsizetype equals = argument.indexOf('=');
            const QByteArray name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const KnownOption* option = findLong(name);
            if (!option)
                return usageError(unknownOption(QStringLiteral("--") + QString::fromUtf8(name)));
            QByteArray value;
            if (option->takesValue) {
                if (equals >= 0)
                    value = argument.mid(equals + 1);
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                else
                    return usageError(valueMissing(QStringLiteral("--") + QString::fromUtf8(name)));
            } else if (equals >= 0) {
                return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "A opção %1 não leva valor."))
                                      .arg(QStringLiteral("--") + QString::fromUtf8(name)));
            }
            if (auto error = take(*option, value))
                return *error;
            continue;
        }
        // Short options, several flags in one word; a value option takes the rest of
        // the word or the next argument.
        for (qsizetype k = 1; k < argument.size(); ++k) {
            const KnownOption* option = findShort(argument[k]);
            if (!option)
                return usageError(unknownOption(u'-' + QString::fromUtf8(argument.mid(k, 1))));
            QByteArray value;
            if (option->takesValue) {
                if (k + 1 < argument.size())
                    value = argument.mid(k + 1);
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                else
                    return usageError(valueMissing(u'-' + QString(QLatin1Char(option->shortName))));
                k = argument.size();
            }
            if (auto error = take(*option, value))
                return *error;
        }
    }

    if (help)
        return endWith(kStatusDone, helpText(), {});
    if (version)
        return endWith(kStatusDone, versionText(), {});
    if (completion)
        return completionAnswer(*completion);
    if (positional.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "Falta a PASTA.")));
    if (positional.size() > 1)
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "Só uma PASTA pode ser dada.")));
    if (options.undo && options.dryRun)
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "--undo e --dry-run não combinam.")));
    if (!options.undo && !patternGiven)
        return usageError(cliText(
            QT_TRANSLATE_NOOP("Cli", "Falta o padrão (-p): sem ele nenhum arquivo é escolhido.")));
    if (!options.undo && options.pattern.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "O padrão está vazio.")));

    const QByteArray folder = positional.first();
    DIR* dir = ::opendir(folder.constData());
    if (!dir) {
        // The system's reason, in the C library's language; the folder keeps its exact
        // bytes: the sentence is cut around it.
        const QByteArray reason = std::strerror(errno);
        QByteArray sentence =
            cliText(QT_TRANSLATE_NOOP("Cli", "Não é possível abrir a pasta '%1': %2")).toUtf8();
        sentence.replace("%2", reason);
        const qsizetype folderAt = sentence.indexOf("%1");
        const QByteArray message = sentence.left(folderAt) + folder + sentence.mid(folderAt + 2);
        return endWith(kStatusUsage, {}, QByteArray(kProgram) + ": " + message + '\n');
    }
    ::closedir(dir);
    // "pasta/", "./pasta" and "pasta" are the same folder, with the same journals: the
    // name is cleaned as the window names its folders. Latin-1 keeps every byte.
    const QByteArray absolute =
        folder.startsWith('/') ? folder : platform::currentFolder() + '/' + folder;
    options.folder = QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
    parsed.proceed = true;
    return parsed;
}

} // namespace tavrel::cli
