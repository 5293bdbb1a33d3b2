/*
 * Measures the screen and fits windows into it. Sizing and moving share one path: availableArea
 * gives the room, expectedFrame the border to allow for, both in pixels, and without a known area
 * the window is left as it is. The override changes only the size told in twips, not that area.
 */
#include "platform/desktop/screen.h"

#include "platform/desktop/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tavrel::platform {
namespace {
QSize g_override;
}

QSize screenSizeTwips()
{
    if (!g_override.isEmpty())
        return g_override;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->geometry().size();
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

void setScreenSizeOverride(QSize twips)
{
    g_override = twips;
}

bool windowPositionsKnown()
{
    // Qt's Wayland platforms are all named "wayland" or "wayland-" and their shell
    // integration ("wayland-egl", for one).
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableArea(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins expectedFrame(const QWidget* window)
{
    // A native window exists only once the widget has been created, so both conditions are needed
    // before its margins are asked for.
    if (window->isVisible() && window->windowHandle())
        return window->windowHandle()->frameMargins();
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible() && owner->windowHandle())
        return owner->windowHandle()->frameMargins();
    return {};
}

QSize sizeInsideAvailableArea(const QWidget* window, QSize wanted)
{
    const QRect area = availableArea(window->parentWidget() ? window->parentWidget() : window);
    if (area.isEmpty())
        return wanted;
    const QSize room = area.size().shrunkBy(expectedFrame(window));
    // The minimum size is applied last and wins: with room for 780 pixels and a minimum of 800,
    // the width is 800.
    return wanted.boundedTo(room).expandedTo(window->minimumSize());
}

void moveInsideAvailableArea(QWidget* window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    // For a top-level window pos() includes the frame but size() does not, so the margins are
    // added to the size alone.
    const QRect frame(window->pos(), window->size().grownBy(expectedFrame(window)));
    // QRect's right() is one less than x plus width: in an area 0 to 1919, a frame 400 wide at
    // 1700 moves to 1520.
    int x = std::min(frame.x(), area.right() + 1 - frame.width());
    int y = std::min(frame.y(), area.bottom() + 1 - frame.height());
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    if (x != frame.x() || y != frame.y())
        window->move(x, y);
}

} // namespace tavrel::platform
