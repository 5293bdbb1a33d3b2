// Controls that act on a click but are no push buttons (image buttons, link labels)
// are announced to assistive tools by the role they play, with a press action that
// clicks them as the mouse does.
#pragma once

#include <QAccessible>

class QWidget;

namespace tavrel::platform {

// To be called while the window is being built, before it is shown.
void announcePressable(QWidget* widget, QAccessible::Role role);

} // namespace tavrel::platform
