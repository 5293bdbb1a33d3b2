#include "main_window/browsing/order_setting.h"

#include "platform/files/settings_store.h"

namespace tavrel::main_window {
namespace {

const QString kApplication = QStringLiteral("Korvane");
const QString kSection = QStringLiteral("Tavrel");
const QString kOrderKey = QStringLiteral("Ordem");
const QString kCompanionsKey = QStringLiteral("Companheiros");

} // namespace

engine::OrderChoice storedOrderChoice()
{
    return engine::orderChoiceFromSetting(platform::readSetting(kApplication, kSection, kOrderKey));
}

void storeOrderChoice(engine::OrderChoice choice)
{
    platform::writeSetting(kApplication, kSection, kOrderKey, engine::orderSettingText(choice));
}

bool storedCompanionsChoice()
{
    return platform::readSetting(kApplication, kSection, kCompanionsKey) == u"1";
}

void storeCompanionsChoice(bool on)
{
    platform::writeSetting(kApplication, kSection, kCompanionsKey,
                           on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tavrel::main_window
