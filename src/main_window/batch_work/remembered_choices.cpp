#include "main_window/batch_work/remembered_choices.h"

#include "main_window/batch_work/rename_batch_button.h"
#include "platform/files/settings_store.h"

namespace tavrel::main_window {
namespace {

const QString kApplication = QStringLiteral("Korvane");
const QString kSection = QStringLiteral("Tavrel");
const QString kRememberKey = QStringLiteral("LembrarEscolhas");

} // namespace

bool rememberChoicesOn()
{
    return platform::readSetting(kApplication, kSection, kRememberKey) == u"1";
}

void storeRememberChoices(bool on)
{
    platform::writeSetting(kApplication, kSection, kRememberKey,
                           on ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<engine::Preset> rememberedChoices()
{
    if (!rememberChoicesOn())
        return std::nullopt;
    return engine::PresetStore(kApplication).read(engine::rememberedChoicesName());
}

void rememberChoices(const MainWindowControls& controls)
{
    // A failed write is skipped, as the position's is: the program ends all the same.
    if (rememberChoicesOn())
        engine::PresetStore(kApplication)
            .write(engine::rememberedChoicesName(), batchFormFromFields(controls));
}

} // namespace tavrel::main_window
