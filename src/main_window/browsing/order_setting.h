// The order the numbers follow, kept in the settings store beside the window's position
// (application "Korvane", section "Tavrel", key "Ordem") and restored at start.
#pragma once

#include "engine/file_order.h"

namespace tavrel::main_window {

// The stored choice; a missing or unknown value is the alphabetical order.
engine::OrderChoice storedOrderChoice();
void storeOrderChoice(engine::OrderChoice choice);

} // namespace tavrel::main_window
