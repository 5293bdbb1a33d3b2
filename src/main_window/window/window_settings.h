// The window's own entries in the per-user settings store: application "Korvane",
// section "Tavrel" (the presets have sections of their own beside it).
#pragma once

#include <QString>

namespace tavrel::main_window {

// The stored text of the key, or the empty text.
QString windowSetting(const QString& key);
// False when the store could not be written.
bool storeWindowSetting(const QString& key, const QString& value);

// A choice kept as "1" (on) or "0"; anything else reads as off.
bool windowFlag(const QString& key);
void storeWindowFlag(const QString& key, bool on);

} // namespace tavrel::main_window
