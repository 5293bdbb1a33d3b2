// Dir1: a classic folder list. It shows the open folder's ancestors from "/" down,
// the open folder itself, then its subfolders; double-click or Enter opens one. Each
// folder is read once, for its subfolders and for the file list alike. A watch on the
// open folder reads it again when another program adds or removes a subfolder there.
#pragma once

#include "engine/folder_listing.h"
#include "platform/files/folder_change_watch.h"

#include <QByteArray>
#include <QListWidget>
#include <QTimer>
#include <memory>

namespace tavrel::main_window {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QByteArray folder() const { return m_folder; }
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    bool fill(const QByteArray& path);
    // Reads the open folder again, keeping the chosen item and the scroll position.
    void refresh();
    void onFolderTouched();

    // Watches the open folder by its exact bytes; where no watch can be set (the user's
    // inotify watches used up), the folder's times are looked at every second instead.
    platform::FolderChangeWatch m_watch;
    QTimer m_lookAgain;
    // Changes come in bursts (a batch renames thousands of files): one read after the
    // burst, and none while the window is locked.
    QTimer m_refreshSoon;
    bool m_refreshPending = false;

    QByteArray m_folder;
    std::shared_ptr<engine::FolderListing> m_listing;
};

} // namespace tavrel::main_window
