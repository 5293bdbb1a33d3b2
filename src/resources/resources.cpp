#include "resources.h"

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

} // namespace tavrel::resources
