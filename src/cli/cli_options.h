// The options of tavrel-cli: what the user asked for, read from the arguments into the
// batch form the window fills too, with its fields' defaults, limits and rules.
#pragma once

#include "engine/batch_form.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavrel::cli {

// The exit statuses.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusSomeFailed = 1;
inline constexpr int kStatusUsage = 2;
inline constexpr int kStatusRefused = 3;

// What tavrel-cli does with the presets instead of a batch.
enum class PresetAction { None, Save, List, Delete };

struct CliOptions {
    QByteArray folder; // absolute, as the kernel opened it, exact bytes; empty for a
                       // preset action
    // The batch's fields; an option not given keeps the preset's value, or the field's
    // default. Its values passed their field's rules.
    engine::BatchForm form;
    // The files to number, in this order, from a list of their names: a file, or "-" for
    // the standard input; empty: the files the pattern finds, in the order asked for.
    QByteArray filesFrom;
    bool nulSeparated = false; // the list's names end in NUL, not in a newline
    QString preset;            // the preset the form started from (--preset); empty for none
    PresetAction presetAction = PresetAction::None;
    QString presetActionName; // the preset saved or deleted
    bool dryRun = false;
    bool undo = false;
    bool yes = false;
    bool noUndo = false;
    bool json = false;
    bool quiet = false;
};

struct ParsedOptions {
    // false: end at once with status, printing output and error; true: go on after
    // printing them (the notes on a preset's damaged values)
    bool proceed = false;
    int status = kStatusDone;
    QByteArray output;
    QByteArray error;
    CliOptions options;
};

// Reads the arguments as the program received them, its name first.
ParsedOptions parseOptions(const QList<QByteArray>& arguments);

QByteArray helpText();

} // namespace tavrel::cli
