/*
 * Passes both choices straight to the window settings, the order as a text the engine itself
 * writes and parses, the companions as a flag.
 */
#include "main_window/browsing/order_setting.h"

#include "main_window/window/window_settings.h"

namespace tavrel::main_window {
namespace {

// Changing either key text loses the choices already saved under it.
const QString kOrderKey = QStringLiteral("Ordem");
const QString kCompanionsKey = QStringLiteral("Companheiros");

} // namespace

engine::OrderChoice storedOrderChoice()
{
    return engine::orderChoiceFromSetting(windowSetting(kOrderKey));
}

void storeOrderChoice(engine::OrderChoice choice)
{
    storeWindowSetting(kOrderKey, engine::orderSettingText(choice));
}

bool storedCompanionsChoice()
{
    return windowFlag(kCompanionsKey);
}

void storeCompanionsChoice(bool on)
{
    storeWindowFlag(kCompanionsKey, on);
}

} // namespace tavrel::main_window
