/*
 * Saves, lists and deletes presets through the preset store, each action returning the exit status
 * of the program. Results asked for go to the standard output, while notes and errors go to the
 * standard error, so that a listing can be piped or parsed. An unknown name is answered with the
 * names that exist, by a text that other code can use too.
 */
#include "cli/preset_commands.h"

#include "cli/name_quoting.h"
#include "cli/run_output.h"
#include "engine/preset_store.h"
#include "platform/files/program_output.h"
#include "texts/preset_texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace tavrel::cli {
namespace {

constexpr char kPrefix[] = "tavrel-cli: ";

// The text comes in a variable, which the translation tools cannot read, so callers mark their
// literals with QT_TRANSLATE_NOOP. The context there must be "Cli" as well, or the lookup finds no
// translation.
QString cliText(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

void complain(const QString& text)
{
    platform::writeText(stderr, kPrefix + text.toUtf8() + '\n');
}

// Returns the status, so that a failing action can report and end in one statement.
int cannotWrite()
{
    complain(cliText(QT_TRANSLATE_NOOP(
        "Cli", "Não foi possível gravar as predefinições no arquivo de configurações.")));
    return kStatusUsage;
}

int savePreset(const CliOptions& options)
{
    const engine::PresetStore store;
    // Asked before the write: afterwards the store would hold the name in either case.
    const bool replaces = store.contains(options.presetActionName);
    if (!store.write(options.presetActionName, options.form))
        return cannotWrite();
    // Replacing is a note, not a failure: the status stays kStatusDone.
    if (replaces)
        complain(cliText(QT_TRANSLATE_NOOP("Cli", "A predefinição \"%1\" foi substituída."))
                     .arg(options.presetActionName));
    return kStatusDone;
}

int deletePreset(const CliOptions& options)
{
    const engine::PresetStore store;
    // Checked first, so that a mistyped name gets the list of presets and not the message about a
    // failed write.
    if (!store.contains(options.presetActionName)) {
        platform::writeText(stderr, unknownPresetError(options.presetActionName));
        return kStatusUsage;
    }
    return store.remove(options.presetActionName) ? kStatusDone : cannotWrite();
}

// One name a line, quoted as a file name is when it holds a control character; with
// --json, every preset with its values.
int listPresets(const CliOptions& options)
{
    const engine::PresetStore store;
    const QStringList names = store.names();
    if (!options.json) {
        QByteArray out;
        for (const QString& name : names)
            out += quotedName(name.toUtf8()) + '\n';
        platform::writeText(stdout, out);
        return kStatusDone;
    }
    QJsonArray presets;
    for (const QString& name : names) {
        const std::optional<engine::Preset> preset = store.read(name);
        if (!preset)
            continue; // removed by another program meanwhile
        // The message can hold several lines; each is written apart to carry the prefix. They go
        // to the standard error, which keeps the JSON whole.
        if (const QString damaged = texts::damagedValuesMessage(*preset); !damaged.isEmpty())
            for (const QString& line : damaged.split(u'\n'))
                complain(line);
        QJsonObject object;
        object.insert(QStringLiteral("name"), name);
        putForm(object, preset->form);
        // Added after putForm(), so this value stands if the form wrote the same key.
        object.insert(QStringLiteral("continue"),
                      preset->form.startMode == engine::StartMode::ContinueFolder);
        presets.append(object);
    }
    // With no presets the array is still written: {"presets":[]}.
    QJsonObject top;
    top.insert(QStringLiteral("presets"), presets);
    platform::writeText(stdout, QJsonDocument(top).toJson(QJsonDocument::Compact) + '\n');
    return kStatusDone;
}

} // namespace

QByteArray unknownPresetError(const QString& name)
{
    const QStringList names = engine::PresetStore().names();
    // Without any preset there is nothing to list, so one sentence replaces the heading and its
    // names.
    if (names.isEmpty())
        return kPrefix +
               cliText(QT_TRANSLATE_NOOP("Cli", "Não há predefinição \"%1\": nenhuma foi salva."))
                   .arg(name)
                   .toUtf8() +
               '\n';
    QByteArray error =
        kPrefix +
        cliText(QT_TRANSLATE_NOOP("Cli", "Não há predefinição \"%1\". As predefinições são:"))
            .arg(name)
            .toUtf8() +
        '\n';
    // Quoted as in the listing, so that a control character in a name cannot break its line.
    for (const QString& known : names)
        error += "  " + quotedName(known.toUtf8()) + '\n';
    return error;
}

int runPresetAction(const CliOptions& options)
{
    switch (options.presetAction) {
    case PresetAction::Save:
        return savePreset(options);
    case PresetAction::List:
        return listPresets(options);
    case PresetAction::Delete:
        return deletePreset(options);
    // runCli() does not come here with None; the status below covers a caller that does.
    case PresetAction::None:
        break;
    }
    return kStatusUsage;
}

} // namespace tavrel::cli
