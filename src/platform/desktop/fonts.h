// The fonts the windows were designed with, mapped to faces that Debian's font
// packages provide. Sizes are set in pixels at 96 dpi so that text keeps its place
// in layouts measured in twips.
#pragma once

#include <QFont>

namespace tavrel::platform {

enum class DesignFace { Fixedsys, MsSansSerif, Arial, Tahoma, Verdana };

QFont designFont(DesignFace face, double points, bool bold = false);

// The dialog font of controls that name no font of their own.
QFont defaultDialogFont();

} // namespace tavrel::platform
