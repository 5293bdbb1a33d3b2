#include "main_window/browsing/order_setting.h"

#include "platform/desktop/settings_store.h"

namespace tavrel::main_window {
namespace {

const QString kApplication = QStringLiteral("Korvane");
const QString kSection = QStringLiteral("Tavrel");
const QString kOrderKey = QStringLiteral("Ordem");

} // namespace

engine::OrderChoice storedOrderChoice()
{
    return engine::orderChoiceFromSetting(platform::readSetting(kApplication, kSection, kOrderKey));
}

void storeOrderChoice(engine::OrderChoice choice)
{
    platform::writeSetting(kApplication, kSection, kOrderKey, engine::orderSettingText(choice));
}

} // namespace tavrel::main_window
