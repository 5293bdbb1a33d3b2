// The handlers that chain Drive1 -> Dir1 -> File1 (the found-files model that List1
// shows), and Text1 -> File1's pattern; Label2 follows File1's resets. Every change runs
// nested and synchronously inside the one that caused it, through direct signal
// connections.
#pragma once

#include "main_window/window/main_window_controls.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

namespace tavrel::main_window {

class FolderBrowsing : public QObject {
    Q_OBJECT
public:
    FolderBrowsing(const MainWindowControls& controls, QObject* parent);

Q_SIGNALS:
    // Raised at the end of every found-files rebuild, once Label2 shows the count.
    void foundFilesRebuilt();

private:
    void onDriveChanged();
    void onFolderChanged();
    void onPatternTextChanged();
    void onFoundFilesReset();
    void onFolderGone();

    const MainWindowControls& m_c;
    // The folder last opened on each volume in this run, so returning to a drive
    // brings back where the user was.
    QHash<QByteArray, QByteArray> m_lastFolderOnDrive;
    // Said in List1 while the open folder is gone; empty otherwise.
    QString m_goneNote;
};

} // namespace tavrel::main_window
