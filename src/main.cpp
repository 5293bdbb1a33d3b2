// Tavrel: renames, in one batch, the files of a folder that match a pattern.
#include "fonts.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(tavrel::platform::defaultDialogFont());
    tavrel::main_window::MainWindow window;
    window.show();
    return QApplication::exec();
}
