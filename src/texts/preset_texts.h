// The words for presets in both front ends: a stored value that gave its field's
// default, and a name that cannot name a preset.
#pragma once

#include "engine/preset_store.h"

#include <QString>

namespace tavrel::texts {

// The field as the user knows it from the window.
QString presetFieldName(engine::PresetField field);
// One line for each damaged value of the preset, naming the preset and the field; empty
// when every value was taken.
QString damagedValuesMessage(const engine::Preset& preset);
// Why the name cannot name a preset.
QString presetNameRefusal(engine::PresetNameProblem problem);

} // namespace tavrel::texts
