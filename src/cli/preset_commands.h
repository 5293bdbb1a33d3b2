// tavrel-cli's work on the presets instead of a batch: --save-preset, --list-presets and
// --delete-preset, with what they write and their exit status.
#pragma once

#include "cli/cli_options.h"

#include <QByteArray>
#include <QString>

namespace tavrel::cli {

int runPresetAction(const CliOptions& options);

// The error for a name no preset has, with the names there are, one a line.
QByteArray unknownPresetError(const QString& name);

} // namespace tavrel::cli
