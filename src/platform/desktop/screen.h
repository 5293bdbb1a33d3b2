// The size of the screen in twips.
#pragma once

#include <QSize>

namespace tavrel::platform {

// Width and height of the primary screen, in twips.
QSize screenSizeTwips();

// For tests: report this size instead of the real screen's. An empty size clears it.
void setScreenSizeOverride(QSize twips);

} // namespace tavrel::platform
