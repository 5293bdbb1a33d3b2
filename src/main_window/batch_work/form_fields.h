// The window's fields and the batch form, both ways: the form the fields and the list's
// choices make, and the fields filled from a form (a preset's, or the choices kept when
// the window last closed).
#pragma once

#include "engine/batch_form.h"
#include "engine/batch_request.h"
#include "main_window/window/main_window_controls.h"

#include <optional>

namespace tavrel::main_window {

// The fields as they stand, and the pattern and order in force: nothing can change them
// while the window is locked, so a batch reads them once.
engine::BatchForm batchFormFromFields(const MainWindowControls& controls);
// The batch they ask for on the listed files; nothing while a field is refused.
std::optional<engine::BatchRequest> batchRequestFromFields(const MainWindowControls& controls);

// The pattern, the code, the start, the extension and the copy box; the menu's choices,
// the order and companions, are the list's and set apart.

// Sets the fields' texts and choices, each raising its change event as typing would. A
// start that continues the folder's numbering leaves the form's start text, which the
// caller continues from the folder when it may read it.
void fillFieldsFromForm(const MainWindowControls& controls, const engine::BatchForm& form);

} // namespace tavrel::main_window
