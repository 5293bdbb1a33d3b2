// One run of tavrel-cli on its folder: the plan, the batch or the undo, with what it
// writes and the exit status.
#pragma once

#include "cli/cli_options.h"

namespace tavrel::cli {

int runCli(const CliOptions& options);

} // namespace tavrel::cli
