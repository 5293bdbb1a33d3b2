#include "about_window/about_window.h"

#include "about_window/about_label.h"
#include "about_window/about_version.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/image_control.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/mouse_pointer.h"
#include "platform/desktop/screen.h"
#include "platform/desktop/shell_open.h"
#include "platform/desktop/twips.h"
#include "resources/resources.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace tavrel::about_window {
namespace {

// Client area as designed.
constexpr int kClientWidthTwips = 5025;
constexpr int kClientHeightTwips = 5145;

// The program-wide reference: set from a window's creation to its unload, and cleared
// by QPointer should a window be deleted without an unload.
QPointer<AboutWindow> g_aboutWindow;

void setUnderline(AboutLabel* link, bool underline)
{
    QFont font = link->font();
    font.setUnderline(underline);
    link->setFont(font);
}

} // namespace

AboutWindow::AboutWindow(const platform::AppInfo& info, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    g_aboutWindow = this;
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(aboutWindowCaption());
    setWindowIcon(resources::aboutIcon());
    setFont(platform::designFont(platform::DesignFace::Tahoma, 8.25));
    setFixedSize(platform::twipsSize(kClientWidthTwips, kClientHeightTwips));
    // The window is painted in the window-background colour (white in the default
    // scheme); the grey strips are panels.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);

    m_c = buildAboutWindowControls(this);
    for (AboutLabel* text : m_c.label1)
        connect(text, &AboutLabel::mouseMoved, this, &AboutWindow::resetUnderline);
    for (AboutLabel* link : m_c.lblWeb) {
        connect(link, &AboutLabel::mouseMoved, this, &AboutWindow::hoverLink);
        connect(link, &AboutLabel::clicked, this, &AboutWindow::openLink);
    }
    connect(m_c.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    m_c.cmdOK->setFocus();

    load(info);
}

void AboutWindow::load(const platform::AppInfo& info)
{
    centreOnScreen(expectedFrame());
    m_c.img1->setPicture(windowIcon().pixmap(32, 32));
    m_c.lblApp->setCaption(titleAndVersion(info));
    setWindowIcon(QIcon());
    m_c.lblApp->setCaption(m_c.lblApp->text() + buildPart(info.revision));
}

QMargins AboutWindow::expectedFrame() const
{
    // The window manager adds its frame only once the window is shown. The main window
    // it belongs to already wears one, drawn by the same window manager: its margins are
    // the best guess, so that the window usually opens centred and never has to move.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->isVisible() && owner->windowHandle())
        return owner->windowHandle()->frameMargins();
    return {};
}

void AboutWindow::centreOnScreen(const QMargins& frame)
{
    // The outer size is the client area with the frame around it. The position set is
    // the frame's top-left corner.
    const QSize outer = size().grownBy(frame);
    const QSize screen = platform::screenSizeTwips();
    const double top =
        (screen.height() - static_cast<double>(platform::pixelsToTwips(outer.height()))) / 2;
    const double left =
        (screen.width() - static_cast<double>(platform::pixelsToTwips(outer.width()))) / 2;
    // A window larger than the screen keeps its frame's top-left corner on the screen, so
    // that its title bar can still be reached, and sticks out on the right and below.
    move(platform::twipsToPixels(std::max(left, 0.0)), platform::twipsToPixels(std::max(top, 0.0)));
    m_centredFor = frame;
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_frameKnown && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // By the time the window is first exposed, the window manager has framed it. A frame
    // other than the one guessed at load centres the window again, once.
    if (!m_frameKnown && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        m_frameKnown = true;
        windowHandle()->removeEventFilter(this);
        const QMargins frame = windowHandle()->frameMargins();
        if (frame != m_centredFor)
            centreOnScreen(frame);
    }
    return QDialog::eventFilter(watched, event);
}

bool AboutWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        platform::setApplicationPointer(platform::kPointerDefault);
    return QDialog::event(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the cancel button, which is cmdOK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_c.cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::mouseMoveEvent(QMouseEvent*)
{
    resetUnderline();
}

void AboutWindow::hoverLink(int index)
{
    AboutLabel* link = m_c.lblWeb.at(static_cast<size_t>(index));
    if (!link->font().underline())
        setUnderline(link, true);
}

void AboutWindow::resetUnderline()
{
    for (AboutLabel* link : m_c.lblWeb) {
        if (link->font().underline())
            setUnderline(link, false);
    }
}

void AboutWindow::openLink(int index)
{
    const QString caption = QStringLiteral("Web Access");
    // The tag holds the target; the caption is only what the user reads.
    const platform::ShellOpenAnswer answer =
        platform::shellOpen(m_c.lblWeb.at(static_cast<size_t>(index))->tag());
    if (answer.error) {
        platform::showMessage(this,
                              answer.error->description + QStringLiteral(" (") +
                                  QString::number(answer.error->number) + u')',
                              platform::kStyleCritical, caption);
    } else if (answer.result <= platform::kShellOpenRefusedMax) {
        platform::showMessage(this,
                              QStringLiteral("Unable to open document (") +
                                  QString::number(answer.result) + u')',
                              platform::kStyleCritical, caption);
    }
    resetUnderline();
}

void AboutWindow::done(int result)
{
    unload();
    QDialog::done(result);
}

void AboutWindow::unload()
{
    if (g_aboutWindow == this)
        g_aboutWindow = nullptr;
}

AboutWindow* currentAboutWindow()
{
    return g_aboutWindow;
}

void showAboutWindowModal(QWidget* owner)
{
    AboutWindow* window =
        g_aboutWindow ? g_aboutWindow.data() : new AboutWindow(platform::kAppInfo, owner);
    window->exec();
}

} // namespace tavrel::about_window
