// The per-user settings store: texts addressed by application, section and key.
// Each application is one INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/<application>.conf, by default ~/.config/<application>.conf); a
// section is an INI group and a key a line in it.
#pragma once

#include <QString>

namespace tavrel::platform {

// The stored text, or the empty text when the key (or its section or application) does
// not exist or the store cannot be read.
QString readSetting(const QString& application, const QString& section, const QString& key);

// Creates the application, section and key as needed and replaces any earlier value.
// The file is on disk when this returns; false when it could not be written.
bool writeSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value);

} // namespace tavrel::platform
