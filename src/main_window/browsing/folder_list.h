// Dir1: a classic folder list. It shows the open folder's ancestors from "/" down,
// the open folder itself, then its subfolders; double-click or Enter opens one. Each
// folder is read once, for its subfolders and for the file list alike. A watch on the
// open folder reads it again when another program adds, removes or renames an entry
// there (a subfolder or a file: the file list takes the new reading too). When the open
// folder goes away (removed, moved, its volume unmounted), the list shows the nearest
// folder above it that still exists, without opening it: the user picks the next one.
#pragma once

#include "engine/folder_listing.h"
#include "platform/files/folder_change_watch.h"

#include <QByteArray>
#include <QListWidget>
#include <QTimer>
#include <memory>
#include <sys/types.h>

namespace tavrel::main_window {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder; while it is gone, the one that went away.
    QByteArray folder() const { return m_folder; }
    // Whether the open folder went away; the list then shows shownFolder().
    bool isGone() const { return m_gone; }
    QByteArray shownFolder() const { return m_shown; }
    // Looks whether the open folder is still the one opened (the same device and inode at
    // its path); when it is not, the list goes to the gone state (raising folderGone).
    bool checkFolderStillThere();
    // Reads the open folder again at once when the watch has seen changes not yet read,
    // or the reading may be out of date; raises listingRefreshed when it read.
    void refreshIfStale();
    // Reads the open folder again within a moment (see m_refreshSoon).
    void scheduleRefresh();
    // Whether the list follows the open folder's changes by itself, through a watch.
    bool followsChanges() const { return !m_gone && m_watch.isWatching(); }
    // Opens the folder (an absolute path), named as the kernel opens it (links and ".."
    // resolved). Fails, leaving the list as it was, when the folder cannot be read.
    // Raises folderChanged, nested, when it is another folder.
    bool setFolder(const QByteArray& path);

    // The open folder as read when it was last filled; its files are not yet sorted,
    // so that the file list can take them without reading the folder again.
    const std::shared_ptr<engine::FolderListing>& listing() const { return m_listing; }

    // The path an item of the list stands for.
    static QByteArray pathOf(const QListWidgetItem* item);

Q_SIGNALS:
    void folderChanged();
    // The open folder was read again after another program changed it: listing() is new.
    void listingRefreshed();
    // The open folder went away; the list shows the nearest folder above it.
    void folderGone();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    bool fill(const QByteArray& path);
    // Reads the open folder again, keeping the chosen item and the scroll position.
    void refresh();
    void onFolderTouched();
    void enterGone();
    void watchShown();

    // Watches the open folder by its exact bytes; where no watch can be set (the user's
    // inotify watches used up), the folder's times are looked at every second instead.
    platform::FolderChangeWatch m_watch;
    QTimer m_lookAgain;
    // Changes come in bursts (a batch renames thousands of files, a camera's upload writes
    // a file after another): at most one read in each short while, a longer while after a
    // read that took long, so that a folder written without pause is read again every
    // moment without taking the window's time; none while the window is locked.
    QTimer m_refreshSoon;
    bool m_refreshPending = false;
    int m_lastReadMilliseconds = 0;

    QByteArray m_folder;
    QByteArray m_shown; // the folder whose contents the list shows: m_folder unless gone
    bool m_gone = false;
    dev_t m_device = 0; // the open folder's, as opened
    ino_t m_inode = 0;
    std::shared_ptr<engine::FolderListing> m_listing;
};

} // namespace tavrel::main_window
