#include "platform/desktop/screen.h"

#include "platform/desktop/twips.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace tavrel::platform
