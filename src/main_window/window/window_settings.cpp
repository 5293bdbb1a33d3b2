/*
 * Binds the settings store to one fixed application and section, so callers pass only a key; flags
 * travel through the text functions and share their keys.
 */
#include "main_window/window/window_settings.h"

#include "platform/files/settings_store.h"

namespace tavrel::main_window {
namespace {

// Changing either name leaves entries already stored, such as the window's corner, unread.
const QString kApplication = QStringLiteral("Korvane");
const QString kSection = QStringLiteral("Tavrel");

} // namespace

QString windowSetting(const QString& key)
{
    return platform::readSetting(kApplication, kSection, key);
}

bool storeWindowSetting(const QString& key, const QString& value)
{
    return platform::writeSetting(kApplication, kSection, key, value);
}

bool windowFlag(const QString& key)
{
    return windowSetting(key) == u"1";
}

// A failed write goes unreported here; only storeWindowSetting returns the result.
void storeWindowFlag(const QString& key, bool on)
{
    storeWindowSetting(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tavrel::main_window
