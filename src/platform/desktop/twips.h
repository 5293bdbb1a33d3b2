// Layout units: the windows are designed in twips, 15 to a pixel at 96 dpi. Qt's own
// high-DPI scaling takes care of denser screens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace tavrel::platform {

inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero. Computed in 64 bits: every int,
// the most negative included, converts without overflow.
constexpr int twipsToPixels(int twips)
{
    const long long wide = twips;
    return static_cast<int>(wide >= 0 ? (wide + kTwipsPerPixel / 2) / kTwipsPerPixel
                                      : -((-wide + kTwipsPerPixel / 2) / kTwipsPerPixel));
}
// For positions computed in floating point, such as a centre; halves away from zero.
inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
inline QPoint twipsPoint(int x, int y)
{
    return {twipsToPixels(x), twipsToPixels(y)};
}
inline QSize twipsSize(int width, int height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

} // namespace tavrel::platform
