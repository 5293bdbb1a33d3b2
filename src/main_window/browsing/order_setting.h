// How the numbers follow the files, kept in the settings store beside the window's
// position (application "Korvane", section "Tavrel") and restored at start: the order
// (key "Ordem") and whether companion files share one number (key "Companheiros").
#pragma once

#include "engine/file_order.h"

namespace tavrel::main_window {

// The stored choice; a missing or unknown value is the alphabetical order.
engine::OrderChoice storedOrderChoice();
void storeOrderChoice(engine::OrderChoice choice);

// The stored choice of companions; off when missing, as designed.
bool storedCompanionsChoice();
void storeCompanionsChoice(bool on);

} // namespace tavrel::main_window
