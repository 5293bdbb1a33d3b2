// The name and version line of the about window.
#pragma once

#include "platform/app_info.h"

#include <QString>

namespace tavrel::about_window {

// The title, a blank and "major.minor" in plain decimal: "Tavrel 1.0".
QString titleAndVersion(const platform::AppInfo& info);

// " (Build 005)" for a revision other than 0, at least three digits; empty for 0.
QString buildPart(int revision);

} // namespace tavrel::about_window
