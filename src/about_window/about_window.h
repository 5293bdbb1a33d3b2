// frmAbout: the modal window with the program's title, version, notices and links.
#pragma once

#include "about_window/about_window_controls.h"
#include "platform/app_info.h"

#include <QDialog>
#include <QMargins>

namespace tavrel::about_window {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the window from its layout and runs its load steps. The window becomes
    // the program-wide about window until it unloads, and is discarded when it closes.
    explicit AboutWindow(const platform::AppInfo& info = platform::kAppInfo,
                         QWidget* parent = nullptr);

    const AboutWindowControls& controls() const { return m_c; }

    // Closing by any way runs the unload step.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Moves over the window's own background, the panels and the lines.
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const platform::AppInfo& info);
    QMargins expectedFrame() const;
    // Centres the outer frame, the client area grown by frame, on the screen.
    void centreOnScreen(const QMargins& frame);
    void hoverLink(int index);
    void resetUnderline();
    void openLink(int index);
    void unload();

    AboutWindowControls m_c;
    QMargins m_centredFor; // the frame the window was last centred with
    bool m_frameKnown = false;
};

// The about window that exists now; nullptr while there is none.
AboutWindow* currentAboutWindow();

// Opens the about window modally over owner, creating it when none exists, and
// returns once it has closed.
void showAboutWindowModal(QWidget* owner);

} // namespace tavrel::about_window
