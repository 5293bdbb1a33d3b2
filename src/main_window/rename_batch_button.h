// Command1 ("Inicia"): each click runs the rename batch on the listed files.
#pragma once

#include "main_window_controls.h"

#include <QObject>

namespace tavrel::main_window {

class BatchLock;
class BatchRunner;
class FolderBrowsing;

class RenameBatchButton : public QObject {
    Q_OBJECT
public:
    RenameBatchButton(QWidget* form, const MainWindowControls& controls, FolderBrowsing& browsing);

    BatchRunner& runner() { return *m_runner; }

private:
    void onClicked();

    QWidget* m_form;
    const MainWindowControls& m_c;
    FolderBrowsing& m_browsing;
    BatchLock* m_lock;
    BatchRunner* m_runner;
    bool m_running = false;
};

} // namespace tavrel::main_window
