/*
 * Turns the command line of tavrel-cli into a ParsedOptions: either a filled CliOptions with
 * proceed set, or an exit status with the text to print. Each argument is looked up in one option
 * table, its value is checked and stored by a single switch, and what was given is noted in Given.
 * Rules that span several options run only after the last argument, because they don't depend on
 * the order typed. A preset is read at that later stage and replaces the whole form, so the form
 * options are applied a second time over it. The folder is opened last, once everything else has
 * been accepted.
 */
#include "cli/cli_options.h"

#include "cli/preset_commands.h"
#include "engine/file_order.h"
#include "engine/preset_store.h"
#include "platform/files/folder_argument.h"
#include "platform/files/program_output.h"
#include "texts/form_refusals.h"
#include "texts/preset_texts.h"

#include <QCoreApplication>
#include <cstring>
#include <optional>

namespace tavrel::cli {
namespace {

// Prefix of the error lines and the name passed to the version line. The help texts and the hint
// in usageError spell the name out in their literals, so a rename has to be made there too.
constexpr char kProgram[] = "tavrel-cli";

// One value per option, whichever way it was spelled: -p and --pattern both become Key::Pattern. A
// new option needs a value here, a row in kOptions, a case in apply, a line in helpText and, if it
// sets a form field, a case in fillsTheForm.
enum class Key {
    Pattern,
    Code,
    Start,
    Extension,
    Copy,
    Companions,
    Continue,
    Order,
    Reverse,
    FilesFrom,
    NulSeparated,
    DryRun,
    Undo,
    Yes,
    NoUndo,
    Json,
    Quiet,
    Preset,
    SavePreset,
    ListPresets,
    DeletePreset,
    Help,
    Version,
    Complete
};

// One row of the option table. takesValue decides whether the parser consumes a value, from the
// same word or the next argument; listed defaults to true, so only a hidden row has to say
// otherwise.
struct KnownOption {
    char shortName; // 0: none
    const char* longName;
    bool takesValue;
    Key key;
    bool listed = true; // false: a query for the shell's completion, left out of the help
};

// The short name '0' of --null is the digit character, not the number 0 that marks a row without a
// short name.
constexpr KnownOption kOptions[] = {
    {'p', "pattern", true, Key::Pattern},
    {'c', "code", true, Key::Code},
    {'s', "start", true, Key::Start},
    {'e', "extension", true, Key::Extension},
    {0, "copy", false, Key::Copy},
    {0, "companions", false, Key::Companions},
    {0, "continue", false, Key::Continue},
    {0, "order", true, Key::Order},
    {0, "reverse", false, Key::Reverse},
    {0, "files-from", true, Key::FilesFrom},
    {'0', "null", false, Key::NulSeparated},
    {'n', "dry-run", false, Key::DryRun},
    {0, "undo", false, Key::Undo},
    {'y', "yes", false, Key::Yes},
    {0, "no-undo", false, Key::NoUndo},
    {0, "json", false, Key::Json},
    {'q', "quiet", false, Key::Quiet},
    {0, "preset", true, Key::Preset},
    {0, "save-preset", true, Key::SavePreset},
    {0, "list-presets", false, Key::ListPresets},
    {0, "delete-preset", true, Key::DeletePreset},
    {'h', "help", false, Key::Help},
    {'v', "version", false, Key::Version},
    {0, "complete", true, Key::Complete, false},
};

// The options that fill a field of the form: given with --preset, they override its values.
bool fillsTheForm(Key key)
{
    // A form option left out of this list would still be stored by the first pass, but its value
    // would be lost as soon as a preset replaced the form.
    switch (key) {
    case Key::Pattern:
    case Key::Code:
    case Key::Start:
    case Key::Extension:
    case Key::Copy:
    case Key::Companions:
    case Key::Continue:
    case Key::Order:
    case Key::Reverse:
        return true;
    default:
        return false;
    }
}

const KnownOption* findShort(char name)
{
    for (const KnownOption& option : kOptions) {
        // The test for 0 keeps a NUL byte in the argument from matching the first row that has no
        // short name.
        if (option.shortName != 0 && option.shortName == name)
            return &option;
    }
    return nullptr;
}

const KnownOption* findLong(QByteArrayView name)
{
    // Only the full name matches, so --pat is not taken for --pattern. Null means unknown, and the
    // caller turns that into a usage error.
    for (const KnownOption& option : kOptions) {
        if (name == QByteArrayView(option.longName))
            return &option;
    }
    return nullptr;
}

ParsedOptions endWith(int status, QByteArray output, QByteArray error)
{
    // proceed keeps its default here; parseOptions sets it on its two accepted exits only. Options
    // collected so far are not carried over, since this builds a fresh result.
    ParsedOptions parsed;
    parsed.status = status;
    parsed.output = std::move(output);
    parsed.error = std::move(error);
    return parsed;
}

QString cliText(const char* text)
{
    // The lookup happens at call time, in the "Cli" context. QT_TRANSLATE_NOOP at the callers only
    // marks the literal for extraction, so its context must also be "Cli" or the translation won't
    // be found; without one, the source text is returned.
    return QCoreApplication::translate("Cli", text);
}

ParsedOptions usageError(const QString& message)
{
    // Gives two lines on the error output: the program name with the message, then the hint about
    // --help. Messages passed in therefore carry no line break at their end.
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

// Which options were given, for the rules between them.
struct Given {
    // These flags record what the command line itself said, which the form cannot tell: a start
    // mode of ContinueFolder may come from --continue or from a preset. presetActions counts every
    // occurrence, so the same action given twice makes 2 and is refused as well.
    bool pattern = false;
    bool start = false;
    bool order = false; // --order or --reverse
    bool continued = false;
    int presetActions = 0;
    // The options that fill the form, in their order, applied again over a preset.
    QList<QPair<Key, QByteArray>> formValues;
};

// The option's value checked by the rules of its field; an error text when refused.
std::optional<QString> apply(Key key, const QByteArray& value, CliOptions& options, Given& given)
{
    // Bytes that aren't valid UTF-8 become replacement characters here, so names that must reach
    // the system unchanged use value instead of text.
    const QString text = QString::fromUtf8(value);
    engine::BatchForm& form = options.form;
    std::optional<engine::FormRefusal> refused;
    switch (key) {
    case Key::Pattern:
        // The assignment inside the condition keeps the refusal for the end of the function, and
        // the field is written only when there is none. The other checked fields follow the same
        // pattern.
        if (!(refused = engine::patternRefusal(text))) {
            form.pattern = text;
            given.pattern = true;
        }
        break;
    case Key::Code:
        if (!(refused = engine::codeRefusal(text)))
            form.initialCode = text;
        break;
    case Key::Start:
        if (!(refused = engine::startRefusal(text))) {
            // Setting the mode along with the text matters when this runs over a preset that
            // continues the folder's numbering: -s 010 then switches it back to a typed start. In
            // the same way --continue overrides a preset's typed start.
            form.startText = engine::startTextOrDefault(text);
            form.startMode = engine::StartMode::Typed;
        }
        given.start = true;
        break;
    case Key::Extension:
        if (!(refused = engine::extensionRefusal(text))) {
            form.customExtensionChosen = true;
            form.customExtension = text;
        }
        break;
    case Key::Order:
        // Checked before the conversion, so orderFromWord only gets accepted words. The
        // two-argument arg() fills both places in one pass, so a "%2" typed by the user is shown
        // as it is and not replaced by the list.
        if (!engine::isOrderWord(text))
            return cliText(QT_TRANSLATE_NOOP("Cli", "Ordem desconhecida: %1 (aceitas: %2)."))
                .arg(text, engine::orderWords().join(QStringLiteral(", ")));
        form.order.order = engine::orderFromWord(text);
        given.order = true;
        break;
    case Key::FilesFrom:
        // The list's name is taken by its bytes, as a folder's is.
        if (value.isEmpty())
            return valueMissing(QStringLiteral("--files-from"));
        options.filesFrom = value;
        break;
    case Key::NulSeparated:
        options.nulSeparated = true;
        break;
    case Key::Copy:
        form.copyMode = true;
        break;
    case Key::Companions:
        form.companions = true;
        break;
    case Key::Continue:
        form.startMode = engine::StartMode::ContinueFolder;
        given.continued = true;
        break;
    case Key::Reverse:
        form.order.reversed = true;
        given.order = true;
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
    case Key::Preset:
        // Only the name is kept. The preset is read after the whole line is parsed, so it makes no
        // difference whether --preset stands before or after the options that override it.
        options.preset = engine::presetName(text);
        break;
    case Key::SavePreset:
    case Key::DeletePreset:
        // Saving and deleting share one name field, which is enough because parseOptions refuses
        // more than one preset action. The rules for a new name are checked there too, and only
        // for saving.
        options.presetActionName = engine::presetName(text);
        options.presetAction = key == Key::SavePreset ? PresetAction::Save : PresetAction::Delete;
        ++given.presetActions;
        break;
    case Key::ListPresets:
        options.presetAction = PresetAction::List;
        ++given.presetActions;
        break;
    // Nothing to store: the take lambda in parseOptions has already noted these three.
    case Key::Help:
    case Key::Version:
    case Key::Complete:
        break;
    }
    // The refused text goes along so that the message can quote it; the later check of the whole
    // form has no single value and passes an empty one.
    if (refused)
        return texts::optionRefusal(*refused, text);
    return std::nullopt;
}

// What the shell's completion offers for a word: the options, or the values of one, one
// a line, from the tables the options are read with, so that the two never drift apart.
ParsedOptions completionAnswer(const QByteArray& query)
{
    QStringList candidates;
    if (query == "options") {
        // Each long name is followed by its short one, if it has one: --pattern, -p, --code, -c
        // and so on, then --copy alone.
        for (const KnownOption& option : kOptions) {
            if (!option.listed)
                continue;
            candidates << QStringLiteral("--") + QLatin1String(option.longName);
            if (option.shortName != 0)
                candidates << u'-' + QString(QLatin1Char(option.shortName));
        }
    } else if (query == "orders") {
        candidates = engine::orderWords();
    } else if (query == "presets") {
        candidates = engine::PresetStore().names();
        // With no presets the answer has to be empty: joining an empty list and adding the line
        // end would print one blank line, which reads as an empty candidate.
        if (candidates.isEmpty())
            return endWith(kStatusDone, {}, {});
    } else {
        return usageError(
            cliText(
                QT_TRANSLATE_NOOP("Cli", "--complete aceita options, orders ou presets, não %1."))
                .arg(QString::fromUtf8(query)));
    }
    return endWith(kStatusDone, candidates.join(u'\n').toUtf8() + '\n', {});
}

} // namespace

// The list of options is written by hand, not built from kOptions, so both must be changed
// together. Only the order words and the default order are filled in from the engine. Each part
// ends with a line break, and the one added between parts makes a blank line.
QByteArray helpText()
{
    // Three parts, each with its own line breaks: the translation lays out its own columns.
    const QString usage = cliText(QT_TRANSLATE_NOOP(
        "Cli", "Uso: tavrel-cli [OPÇÕES] PASTA\n"
               "Renomeia, num lote, os arquivos da PASTA que combinam com o padrão: cada um\n"
               "recebe código + número + extensão, na ordem da lista. Nenhum arquivo é\n"
               "sobrescrito.\n"));
    const QString options =
        cliText(
            QT_TRANSLATE_NOOP(
                "Cli",
                "Opções:\n"
                "  -p, --pattern PADRÃO    padrões separados por ponto e vírgula: "
                "'*.jpg;*.png'\n"
                "                          (até 40 caracteres; obrigatório para um lote)\n"
                "  -c, --code CÓDIGO       código inicial (padrão: MPQ; até 30 caracteres, sem\n"
                "                          \"/\")\n"
                "  -s, --start INÍCIO      primeiro número, só algarismos, até 5; os zeros à\n"
                "                          esquerda dão as casas (padrão: 000)\n"
                "  -e, --extension EXT     uma extensão para todos (até 5 caracteres; padrão:\n"
                "                          cada arquivo mantém a sua)\n"
                "      --copy              copia cada arquivo para o nome novo e o deixa como\n"
                "                          estava (padrão: renomeia)\n"
                "      --companions        os arquivos companheiros recebem o mesmo número\n"
                "                          (IMG_1.CR2, IMG_1.JPG, IMG_1.xmp, IMG_1.CR2.xmp;\n"
                "                          clip.mp4, clip.pt-BR.srt); não combina com -e\n"
                "      --continue          continua a numeração da PASTA: começa depois do\n"
                "                          maior nome feito do código e de algarismos (em\n"
                "                          lugar de -s)\n"
                "      --order ORDEM       a ordem da lista (padrão: %2):\n"
                "                          %1\n"
                "      --reverse           a lista em ordem inversa (padrão: não)\n"
                "      --files-from LISTA  numera só os arquivos da LISTA, na ordem dela, um\n"
                "                          nome por linha (- lê a entrada padrão); não\n"
                "                          combina com --order nem com --reverse\n"
                "  -0, --null              os nomes da LISTA terminam em NUL, não no fim da\n"
                "                          linha\n"
                "  -n, --dry-run           mostra o que o lote faria, sem tocar em nada\n"
                "      --undo              desfaz o último lote feito na PASTA\n"
                "  -y, --yes               responde sim à pergunta do --undo, e deixa o lote\n"
                "                          renomear arquivos ocultos ou os de uma pasta do\n"
                "                          sistema ou da própria pasta pessoal\n"
                "      --no-undo           faz o lote mesmo sem poder preparar o desfazer\n"
                "      --json              escreve o plano ou o relatório em JSON\n"
                "  -q, --quiet             não lista os arquivos nem mostra o progresso\n"
                "      --preset NOME       toma os valores da predefinição NOME; as outras\n"
                "                          opções valem por cima deles\n"
                "      --save-preset NOME  salva os valores das outras opções (e o padrão\n"
                "                          das que faltam) como a predefinição NOME, sem\n"
                "                          renomear nada\n"
                "      --list-presets      lista as predefinições (com --json, os valores)\n"
                "      --delete-preset NOME\n"
                "                          exclui a predefinição NOME\n"
                "  -h, --help              mostra esta ajuda\n"
                "  -v, --version           mostra a versão\n"))
            .arg(engine::orderWords().join(u'|'), engine::orderWord(engine::OrderChoice{}.order));
    // The exit codes are plain text, not taken from the status constants, so a change to those has
    // to be repeated here and in the translations.
    const QString statuses = cliText(QT_TRANSLATE_NOOP(
        "Cli", "Saída: 0 tudo feito; 1 alguns arquivos falharam; 2 opção errada, pasta\n"
               "ilegível, desfazer recusado ou impossível; 3 lote recusado antes de tocar\n"
               "em qualquer arquivo, ou parado no fim da numeração; 130/143 interrompido\n"
               "(SIGINT/SIGTERM).\n"));
    return (usage + u'\n' + options + u'\n' + statuses).toUtf8();
}

// Reads the arguments from left to right and stops at the first one that is wrong. So an unknown
// option is reported even after --help, while --help wins over conflicts between options, such as
// --undo with --dry-run.
ParsedOptions parseOptions(const QList<QByteArray>& arguments)
{
    ParsedOptions parsed;
    // A reference into the result, so whatever apply stores is already in place when parsed is
    // returned.
    CliOptions& options = parsed.options;
    Given given;
    bool help = false, version = false;
    std::optional<QByteArray> completion;
    QList<QByteArray> positional;

    // Shared by long and short options. It returns a result only on refusal, and the caller must
    // return that at once. A form value is added to formValues after apply has accepted it, so the
    // list holds nothing that was refused.
    const auto take = [&](const KnownOption& option,
                          const QByteArray& value) -> std::optional<ParsedOptions> {
        if (option.key == Key::Help)
            help = true;
        if (option.key == Key::Version)
            version = true;
        if (option.key == Key::Complete)
            completion = value;
        if (const auto error = apply(option.key, value, options, given))
            return usageError(*error);
        if (fillsTheForm(option.key))
            given.formValues.append({option.key, value});
        return std::nullopt;
    };

    bool optionsEnded = false;
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        // A lone "-" and an empty argument count as positional. After "--" everything does, which
        // allows a folder whose name begins with a dash.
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
            // Only the first equals sign splits the word, so a value may contain more of them. For
            // --start=5 the sign is at 7: the name is the 5 bytes from 2, "start", and the value
            // begins at 8. Without a sign, -1 takes the rest of the word.
            const QByteArray name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const KnownOption* option = findLong(name);
            if (!option)
                return usageError(unknownOption(QStringLiteral("--") + QString::fromUtf8(name)));
            QByteArray value;
            // The next argument is taken as the value whatever it looks like, so "--files-from -"
            // works and "-p -n" makes "-n" the pattern. The ++i keeps it from being read again as
            // an argument of its own.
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
                // In -np*.jpg, n is a flag and p takes the rest, "*.jpg". An equals sign has no
                // special meaning here: it would be part of the value.
                if (k + 1 < argument.size())
                    value = argument.mid(k + 1);
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                else
                    return usageError(valueMissing(u'-' + QString(QLatin1Char(option->shortName))));
                // Ends the loop over this word; otherwise the letters of the value would be read
                // as further flags.
                k = argument.size();
            }
            if (auto error = take(*option, value))
                return *error;
        }
    }

    // These three answer before any rule between options and before the missing folder is noticed.
    // Given together, help comes first, then version, then completion.
    if (help)
        return endWith(kStatusDone, helpText(), {});
    if (version)
        return endWith(kStatusDone, platform::versionLine(kProgram), {});
    if (completion)
        return completionAnswer(*completion);
    const PresetAction action = options.presetAction;
    // Must come before the checks that look at action, which holds only the last preset action
    // given.
    if (given.presetActions > 1)
        return usageError(cliText(QT_TRANSLATE_NOOP(
            "Cli", "Só uma de --save-preset, --list-presets e --delete-preset de cada vez.")));
    if (action != PresetAction::None && (options.undo || options.dryRun))
        return usageError(cliText(QT_TRANSLATE_NOOP(
            "Cli", "--save-preset, --list-presets e --delete-preset não combinam com --undo "
                   "nem com --dry-run.")));
    if (action != PresetAction::None && !positional.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP(
            "Cli", "--save-preset, --list-presets e --delete-preset não levam PASTA: não "
                   "renomeiam nada.")));
    if (options.undo && !options.preset.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "--preset não combina com --undo.")));
    // Checked before the preset store is read, so a bad new name is reported ahead of an unknown
    // --preset.
    if (action == PresetAction::Save) {
        if (const auto refused = engine::presetNameRefusal(options.presetActionName))
            return usageError(texts::presetNameRefusal(*refused));
    }
    // The preset's values first, then the options given over them, which passed their
    // rules already.
    if (!options.preset.isEmpty() && action != PresetAction::List &&
        action != PresetAction::Delete) {
        // Saving may also start from a preset: --preset A --save-preset B stores A's values with
        // the other options over them. Listing and deleting have no use for the values and skip
        // the read.
        const std::optional<engine::Preset> preset = engine::PresetStore().read(options.preset);
        if (!preset)
            return endWith(kStatusUsage, {}, unknownPresetError(options.preset));
        // Damaged values don't stop the run: their messages are put in error while proceed may
        // still become true. A caller must not take a filled error for a failure.
        const QString damaged = texts::damagedValuesMessage(*preset);
        for (const QString& line : damaged.split(u'\n', Qt::SkipEmptyParts))
            parsed.error += QByteArray(kProgram) + ": " + line.toUtf8() + '\n';
        // This replaces the fields set by the first pass as well. With a preset pattern of *.png
        // and -p '*.jpg', the form goes from *.jpg to *.png here and back to *.jpg in the loop
        // below. Values are applied in the order typed, so the last of a repeated option wins
        // again.
        options.form = preset->form;
        Given over;
        for (const auto& [key, value] : std::as_const(given.formValues))
            apply(key, value, options, over);
        // A preset counts as giving the pattern; the check on effectivePattern below still catches
        // one that is empty.
        given.pattern = true;
    }
    // True for a dry run as well, which needs the same folder, pattern and valid form as a real
    // batch.
    const bool batch = action == PresetAction::None && !options.undo;
    // --undo needs the folder too. The preset actions don't, and were already refused above if
    // they had one.
    if (action == PresetAction::None && positional.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "Falta a PASTA.")));
    if (positional.size() > 1)
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "Só uma PASTA pode ser dada.")));
    if (options.undo && options.dryRun)
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "--undo e --dry-run não combinam.")));
    if (batch && !given.pattern)
        return usageError(cliText(
            QT_TRANSLATE_NOOP("Cli", "Falta o padrão (-p): sem ele nenhum arquivo é escolhido.")));
    if (batch && options.form.effectivePattern().isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "O padrão está vazio.")));
    // Looks at the typed options only, so -s over a preset that continues the numbering is
    // allowed. This rule and the next two are skipped for --undo, though each value had to pass
    // its own check even then.
    if (!options.undo && given.start && given.continued)
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "--continue e -s não combinam.")));
    // An order that comes from the preset doesn't set given.order, so it isn't refused here; only
    // --order or --reverse on the command line is.
    if (!options.undo && !options.filesFrom.isEmpty() && given.order)
        return usageError(cliText(QT_TRANSLATE_NOOP(
            "Cli", "--files-from dá a ordem dos números: não combina com --order nem com "
                   "--reverse.")));
    // An empty filesFrom means the option wasn't given, because apply refuses an empty value for
    // it.
    if (!options.undo && options.nulSeparated && options.filesFrom.isEmpty())
        return usageError(cliText(QT_TRANSLATE_NOOP("Cli", "-0 só vale com --files-from.")));
    // The rules between fields: companions keep their own endings.
    if (const auto refused =
            batch || action == PresetAction::Save ? options.form.refusal() : std::nullopt)
        return usageError(texts::optionRefusal(*refused, {}));
    // Preset actions end here with no folder in the options; callers must look at presetAction
    // before using folder.
    if (action != PresetAction::None) {
        parsed.proceed = true;
        return parsed;
    }

    // Exactly one folder is left at this point, by the two checks on positional above. It stays in
    // bytes, so a name that isn't valid UTF-8 can still be opened and shown in the error.
    const QByteArray folder = positional.first();
    const platform::OpenedFolder opened = platform::openFolderArgument(folder);
    if (opened.path.isEmpty()) {
        // The system's reason, in the C library's language.
        const QByteArray message = platform::folderNotOpened(
            cliText(QT_TRANSLATE_NOOP("Cli", "Não é possível abrir a pasta '%1': %2")).toUtf8(),
            folder, std::strerror(opened.error));
        // Built with endWith rather than usageError: the status is the same, but the hint about
        // --help would not help with a folder that can't be opened.
        return endWith(kStatusUsage, {}, QByteArray(kProgram) + ": " + message + '\n');
    }
    // Later steps get the path returned by the opening, not the argument as typed.
    options.folder = opened.path;
    parsed.proceed = true;
    return parsed;
}

} // namespace tavrel::cli
