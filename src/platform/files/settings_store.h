// The per-user settings store: texts addressed by application, section and key.
// Each application is one INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/<application>.conf, by default ~/.config/<application>.conf); a
// section is an INI group and a key a line in it. A section may be named by any text:
// the INI file holds its name escaped. Every write replaces the file as a whole (a new
// file renamed over the old), keeping every entry it does not change.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tavrel::platform {

// The stored text, or the empty text when the key (or its section or application) does
// not exist or the store cannot be read.
QString readSetting(const QString& application, const QString& section, const QString& key);

// Creates the application, section and key as needed and replaces any earlier value.
// The file is on disk when this returns; false when it could not be written.
bool writeSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value);

using SettingEntries = QList<QPair<QString, QString>>; // key and text, in the keys' order

// The names of the application's sections.
QStringList settingSections(const QString& application);

// Every key of the section with its text; a value the INI reader takes for a list is
// given back as its items joined by commas, as the file spells it.
SettingEntries readSettingSection(const QString& application, const QString& section);

// Replaces the whole section, in one write of the file: its earlier keys go, these
// take their place. False when the file could not be written.
bool writeSettingSection(const QString& application, const QString& section,
                         const SettingEntries& entries);

// Removes the section and every key in it. False when the file could not be written.
bool removeSettingSection(const QString& application, const QString& section);

} // namespace tavrel::platform
