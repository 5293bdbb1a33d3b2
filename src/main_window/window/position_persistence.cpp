#include "main_window/window/position_persistence.h"

#include "engine/numbers.h"
#include "main_window/window/window_settings.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/program_end.h"
#include "platform/desktop/screen.h"
#include "platform/desktop/twips.h"

#include <QEvent>
#include <QWidget>

namespace tavrel::main_window {
namespace {

// The store's entries: the window's outer top-left corner, in twips, as decimal text.
const QString kTopKey = QStringLiteral("Top");
const QString kLeftKey = QStringLiteral("Left");

// The designed position places the client area's corner at (2790, 1830) inside the
// frame the window was designed with: a 60-twip border on each side and 345 twips of
// border and title bar above. The stored and restored corner is always the outer
// frame's, so the designed one is given for the frame too, at (2730, 1485). A window
// manager that draws another frame then places the first-run window exactly where a
// stored (2730, 1485) would, and the client area lands near its designed corner.
constexpr int kDesignedLeft = 2790 - 60;
constexpr int kDesignedTop = 1830 - 345;

// A restored corner closer than these to the screen's bottom or right edge (or past
// it) is replaced; one above or left of the screen stays.
constexpr int kBottomMargin = 100;
constexpr int kRightMargin = 180;
constexpr int kPulledBackTop = 1830;
constexpr int kPulledBackLeft = 2550;

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

PositionPersistence::PositionPersistence(QWidget* window, platform::ImageButton* exitImage)
    : QObject(window), m_window(window)
{
    restorePosition();
    window->installEventFilter(this);
    connect(exitImage, &platform::ImageButton::clicked, this, &PositionPersistence::saveAndEnd);
}

void PositionPersistence::restorePosition()
{
    // Where the windowing system places the window itself (Wayland), a position is
    // neither asked for nor known: the compositor decides.
    if (!platform::windowPositionsKnown())
        return;
    // Each edge is read on its own: a missing or non-numeric entry keeps that edge's
    // designed value and leaves the other edge alone.
    int top = kDesignedTop;
    int left = kDesignedLeft;
    if (const auto stored = engine::textToWholeNumber(windowSetting(kTopKey)))
        top = *stored;
    if (const auto stored = engine::textToWholeNumber(windowSetting(kLeftKey)))
        left = *stored;

    // Only the corner is tested, not the window's size, so a window just above the
    // limit may still reach past the screen's edge.
    const QSize screen = platform::screenSizeTwips();
    if (top > screen.height() - kBottomMargin)
        top = kPulledBackTop;
    if (left > screen.width() - kRightMargin)
        left = kPulledBackLeft;

    // Before the window exists on screen, move() places its outer frame.
    m_window->move(platform::twipsPoint(left, top));
}

bool PositionPersistence::eventFilter(QObject* watched, QEvent* event)
{
    // The close is never refused.
    if (watched == m_window && event->type() == QEvent::Close)
        saveAndEnd();
    return false;
}

void PositionPersistence::saveAndEnd()
{
    // Runs once: a close that follows the end of the program saves nothing again.
    if (m_ending)
        return;
    m_ending = true;
    // A minimised or maximised window keeps the position saved at the last normal exit,
    // and so does a window whose position the windowing system does not tell (Wayland):
    // the one saved under X stays for the next start there. A failed write is skipped
    // silently; the program ends all the same.
    if (platform::windowPositionsKnown() && !(m_window->windowState() & kNotNormal)) {
        const QPoint corner = m_window->frameGeometry().topLeft();
        storeWindowSetting(kTopKey, QString::number(platform::pixelsToTwips(corner.y())));
        storeWindowSetting(kLeftKey, QString::number(platform::pixelsToTwips(corner.x())));
    }
    Q_EMIT ending();
    platform::endProgram();
}

} // namespace tavrel::main_window
