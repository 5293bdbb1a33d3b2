// Access to the pictures and pointers compiled into the program.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace tavrel::resources {

QIcon programIcon();
QIcon closedFolderIcon(); // a subfolder in the folder list
QIcon openFolderIcon();   // the open folder and its ancestors
QPixmap flagPicture();    // the about window's image button
QPixmap exitPicture();    // the exit image button
QCursor handPointer();    // the image buttons' pointer, hot spot at the top-left corner
QIcon aboutIcon();        // the about window's icon, a signed page
QCursor linkPointer();    // the about window's link pointer, hot spot at the finger tip

} // namespace tavrel::resources
