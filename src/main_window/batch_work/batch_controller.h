// Runs the window's batches and undos through the batch session: beside the window
// thread, with the progress dialog, while the window is locked. Inicia and the undo
// action share it, so that only one of them runs at a time.
#pragma once

#include "engine/batch_session.h"

#include <QObject>

class QWidget;

namespace tavrel::main_window {

class BatchLock;
class BatchRunner;

class BatchController : public QObject {
    Q_OBJECT
public:
    explicit BatchController(QWidget* form);

    BatchRunner& runner() { return *m_runner; }
    BatchLock& lock() { return *m_lock; }
    bool running() const { return m_running; }

    // The session as it stands now: the journal store of the current state folder.
    engine::BatchSession session() const;

    // Runs the prepared batch, or the undo, and returns when it is over. The window
    // must be locked first; meanwhile its event loop runs.
    engine::BatchReport runBatch(engine::PreparedBatch& batch);
    engine::UndoReport runUndo(const engine::UndoTask& task);

    // For tests: the file layer each batch gets, instead of a fresh Linux one.
    void setFileLayerFactory(engine::BatchSession::FileLayerFactory factory)
    {
        m_fileLayer = std::move(factory);
    }

private:
    BatchLock* m_lock;
    BatchRunner* m_runner;
    engine::BatchSession::FileLayerFactory m_fileLayer;
    bool m_running = false;
};

} // namespace tavrel::main_window
