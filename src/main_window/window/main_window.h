// Form1, the program's working window.
#pragma once

#include "main_window/window/main_window_controls.h"
#include "platform/files/volumes.h"

#include <QWidget>

namespace tavrel::main_window {

class FolderBrowsing;

struct MainWindowOptions {
    QByteArray startFolder;                // empty: the process's current folder
    std::vector<platform::Volume> volumes; // empty: the mounted volumes
    // The found-files list is filled at start, as a change of folder would: the folder
    // was given on the command line. Otherwise it stays empty until the first change.
    bool listAtStart = false;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowControls& controls() const { return m_c; }
    FolderBrowsing& browsing() { return *m_browsing; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Takes the mount table again after it changed, keeping the chosen drive; a chosen
    // drive that went away falls back as an unreadable one does.
    void followMountTable();

    MainWindowControls m_c;
    FolderBrowsing* m_browsing = nullptr;
    bool m_mountsChanged = false; // a change seen while a batch held the window
};

} // namespace tavrel::main_window
