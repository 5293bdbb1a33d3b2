#include "platform/desktop/program_end.h"

#include <QApplication>
#include <QWidget>

namespace tavrel::platform {
namespace {
std::function<void()> g_handler;
}

void endProgram()
{
    if (g_handler) {
        g_handler();
        return;
    }
    // Hiding raises no close event, so no window's close handler runs again. The
    // process then ends through main()'s normal return: the toolkit still hands the
    // clipboard over to the desktop on the way out.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        window->hide();
    QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler)
{
    g_handler = std::move(handler);
}

} // namespace tavrel::platform
