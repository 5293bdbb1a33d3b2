// The look of a text field whose text is refused: its text in the theme's error colour
// and the reason in its tooltip, until the text is accepted again.
#pragma once

#include <QString>

class QLineEdit;

namespace tavrel::main_window {

// Shows the field as refused, with the reason, or as it was before.
void showFieldRefused(QLineEdit* field, bool refused, const QString& reason = {});

} // namespace tavrel::main_window
