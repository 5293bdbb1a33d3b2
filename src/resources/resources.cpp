#include "resources/resources.h"

namespace tavrel::resources {

QIcon programIcon()
{
    return QIcon(QPixmap(QStringLiteral(":/program_icon.xpm")));
}

QPixmap flagPicture()
{
    return QPixmap(QStringLiteral(":/flag.xpm"));
}

QPixmap exitPicture()
{
    return QPixmap(QStringLiteral(":/exit.xpm"));
}

QCursor handPointer()
{
    return QCursor(QPixmap(QStringLiteral(":/hand_pointer.xpm")), 0, 0);
}

QIcon aboutIcon()
{
    return QIcon(QPixmap(QStringLiteral(":/about_icon.xpm")));
}

QCursor linkPointer()
{
    return QCursor(QPixmap(QStringLiteral(":/link_pointer.xpm")), 12, 5);
}

} // namespace tavrel::resources
