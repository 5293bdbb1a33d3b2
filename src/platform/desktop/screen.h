// The size of the screen in twips, its available area, and whether windows can be placed
// on it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace tavrel::platform {

// Width and height of the primary screen, in twips.
QSize screenSizeTwips();

// For tests: report this size instead of the real screen's. An empty size clears it.
void setScreenSizeOverride(QSize twips);

// Whether the windowing system lets a program read and set the position of its windows:
// a Wayland compositor places every window itself and tells no program where.
bool windowPositionsKnown();

// The part of the screen that windows may take (without panels and docks), in pixels:
// of the screen the widget's window is on, else of the primary screen.
QRect availableArea(const QWidget* widget);

// The frame a window manager is expected to draw around the window: its own once it is
// shown, else the one around the window it belongs to.
QMargins expectedFrame(const QWidget* window);

// The wanted client size, made smaller where the window and its frame would not fit in
// the available area.
QSize sizeInsideAvailableArea(const QWidget* window, QSize wanted);

// Moves a window whose frame reaches past the available area back inside it; one larger
// than the area keeps its top-left corner inside.
void moveInsideAvailableArea(QWidget* window);

} // namespace tavrel::platform
