// The words for a batch form's field that breaks its rule: tavrel-cli's, naming the
// option's value, and the window's, for the field's tooltip.
#pragma once

#include "engine/batch_form.h"

#include <QString>

namespace tavrel::texts {

// Why tavrel-cli refuses an option's value.
QString optionRefusal(const engine::FormRefusal& refusal, const QString& value);

// Why the window refuses the initial code it holds (Text2's tooltip and the message Inicia
// shows).
QString codeFieldRefusal();

// Why the window's choice of companion files is off while a custom extension is chosen
// (the choice's tooltip).
QString companionsWithCustomExtension();

} // namespace tavrel::texts
