#include "main_window/batch_work/remembered_choices.h"

#include "main_window/batch_work/form_fields.h"
#include "main_window/window/window_settings.h"

namespace tavrel::main_window {
namespace {

const QString kRememberKey = QStringLiteral("LembrarEscolhas");

} // namespace

bool rememberChoicesOn()
{
    return windowFlag(kRememberKey);
}

void storeRememberChoices(bool on)
{
    storeWindowFlag(kRememberKey, on);
}

std::optional<engine::Preset> rememberedChoices()
{
    if (!rememberChoicesOn())
        return std::nullopt;
    return engine::PresetStore().read(engine::rememberedChoicesName());
}

void rememberChoices(const MainWindowControls& controls)
{
    // A failed write is skipped, as the position's is: the program ends all the same.
    if (rememberChoicesOn())
        engine::PresetStore().write(engine::rememberedChoicesName(), batchFormFromFields(controls));
}

} // namespace tavrel::main_window
