// The window's fields filled from a batch form (a preset's, or the choices kept when the
// window last closed): the pattern, the code, the start, the extension and the copy box.
// The menu's choices, the order and companions, are the list's and set apart.
#pragma once

#include "engine/batch_form.h"
#include "main_window/window/main_window_controls.h"

namespace tavrel::main_window {

// Sets the fields' texts and choices, each raising its change event as typing would. A
// start that continues the folder's numbering leaves the form's start text, which the
// caller continues from the folder when it may read it.
void fillFieldsFromForm(const MainWindowControls& controls, const engine::BatchForm& form);

} // namespace tavrel::main_window
