#include "resources/resources.h"

#include <QImage>

namespace tavrel::resources {
namespace {

// The pictures are compiled in as the C arrays XPM files are, and read by QImage's own
// XPM reader: a picture read through QImageReader (a resource file, PNG or XPM alike)
// first asks every image plug-in Qt has whether it reads the format, which costs a start
// more than all the pictures' decoding.
#include "resources/about_icon.xpm"
#include "resources/exit.xpm"
#include "resources/flag.xpm"
#include "resources/folder_closed.xpm"
#include "resources/folder_open.xpm"
#include "resources/hand_pointer.xpm"
#include "resources/link_pointer.xpm"
#include "resources/program_icon.xpm"

QPixmap picture(const char* const* xpm)
{
    return QPixmap::fromImage(QImage(xpm));
}

} // namespace

QIcon programIcon()
{
    return QIcon(picture(program_icon_xpm));
}

QIcon closedFolderIcon()
{
    return QIcon(picture(folder_closed_xpm));
}

QIcon openFolderIcon()
{
    return QIcon(picture(folder_open_xpm));
}

QPixmap flagPicture()
{
    return picture(flag_xpm);
}

QPixmap exitPicture()
{
    return picture(exit_xpm);
}

QCursor handPointer()
{
    return QCursor(picture(hand_pointer_xpm), 0, 0);
}

QIcon aboutIcon()
{
    return QIcon(picture(about_icon_xpm));
}

QCursor linkPointer()
{
    return QCursor(picture(link_pointer_xpm), 12, 5);
}

} // namespace tavrel::resources
