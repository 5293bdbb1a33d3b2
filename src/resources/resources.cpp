#include "resources/resources.h"

namespace tavrel::resources {
namespace {

// A picture of the program's own, read by the handler of its format: named, the format
// needs no probing of every image plug-in Qt has, which costs more than the reading.
QPixmap picture(const QString& path, const char* format)
{
    return QPixmap(path, format);
}

} // namespace

QIcon programIcon()
{
    return QIcon(picture(QStringLiteral(":/program_icon.png"), "PNG"));
}

QIcon closedFolderIcon()
{
    return QIcon(picture(QStringLiteral(":/folder_closed.png"), "PNG"));
}

QIcon openFolderIcon()
{
    return QIcon(picture(QStringLiteral(":/folder_open.png"), "PNG"));
}

QPixmap flagPicture()
{
    return picture(QStringLiteral(":/flag.xpm"), "XPM");
}

QPixmap exitPicture()
{
    return picture(QStringLiteral(":/exit.xpm"), "XPM");
}

QCursor handPointer()
{
    return QCursor(picture(QStringLiteral(":/hand_pointer.xpm"), "XPM"), 0, 0);
}

QIcon aboutIcon()
{
    return QIcon(picture(QStringLiteral(":/about_icon.xpm"), "XPM"));
}

QCursor linkPointer()
{
    return QCursor(picture(QStringLiteral(":/link_pointer.xpm"), "XPM"), 12, 5);
}

} // namespace tavrel::resources
