// Command1 ("Inicia"): each click runs the rename batch on the listed files.
#pragma once

#include "engine/batch_request.h"
#include "main_window/main_window_controls.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tavrel::platform {
class FileOperations;
}

namespace tavrel::main_window {

class BatchLock;
class BatchRunner;
class FolderBrowsing;

// The fields as they stand: nothing can change them while the window is locked, so a
// batch reads them once.
engine::BatchRequest batchRequestFromFields(const MainWindowControls& controls);

class RenameBatchButton : public QObject {
    Q_OBJECT
public:
    RenameBatchButton(QWidget* form, const MainWindowControls& controls, FolderBrowsing& browsing);

    BatchRunner& runner() { return *m_runner; }
    BatchLock& lock() { return *m_lock; }

    // For tests: the file layer each batch gets, instead of a fresh Linux one.
    using FileLayerFactory = std::function<std::unique_ptr<platform::FileOperations>()>;
    void setFileLayerFactory(FileLayerFactory factory) { m_fileLayer = std::move(factory); }

private:
    void onClicked();

    QWidget* m_form;
    const MainWindowControls& m_c;
    FolderBrowsing& m_browsing;
    BatchLock* m_lock;
    BatchRunner* m_runner;
    FileLayerFactory m_fileLayer;
    bool m_running = false;
};

} // namespace tavrel::main_window
