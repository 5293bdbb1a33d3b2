// "Lembrar as escolhas ao fechar": when the user turns it on, closing the window keeps
// the current choices as the preset "(últimas escolhas)", and the next start fills the
// fields and the menu's choices from it; off, as designed, the window starts with its
// designed fields. The switch itself is kept beside the window's position (application
// "Korvane", section "Tavrel", key "LembrarEscolhas").
#pragma once

#include "engine/preset_store.h"
#include "main_window/window/main_window_controls.h"

#include <optional>

namespace tavrel::main_window {

bool rememberChoicesOn();
void storeRememberChoices(bool on);

// The choices to start from: the kept ones while the switch is on (the store read, the
// folder not), nothing otherwise or when none were kept.
std::optional<engine::Preset> rememberedChoices();
// Keeps the fields and the menu's choices as they stand, when the switch is on.
void rememberChoices(const MainWindowControls& controls);

} // namespace tavrel::main_window
