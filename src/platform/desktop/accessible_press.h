// Controls that act on a click but are no buttons (the about window's link labels) are
// announced to assistive tools by the role they play, with a press action that clicks
// them as the mouse does. A picture that acts as a button is an ImageButton instead.
#pragma once

#include <QAccessible>

class QWidget;

namespace tavrel::platform {

// To be called while the window is being built, before it is shown.
void announcePressable(QWidget* widget, QAccessible::Role role);

} // namespace tavrel::platform
