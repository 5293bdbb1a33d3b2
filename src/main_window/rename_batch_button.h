// Command1 ("Inicia"): each click runs the rename batch on the listed files.
#pragma once

#include "engine/batch_request.h"
#include "engine/batch_session.h"
#include "main_window/main_window_controls.h"

#include <QObject>

namespace tavrel::main_window {

class BatchController;
class BatchLock;
class BatchRunner;

// The fields as they stand: nothing can change them while the window is locked, so a
// batch reads them once.
engine::BatchRequest batchRequestFromFields(const MainWindowControls& controls);

// Whether the found-files list no longer shows the folder after the batch: it did not
// stop before its files (the refusal, the overflow stop).
bool listIsStaleAfter(const engine::BatchReport& report);

class RenameBatchButton : public QObject {
    Q_OBJECT
public:
    RenameBatchButton(QWidget* form, const MainWindowControls& controls,
                      BatchController& controller);

    BatchRunner& runner();
    BatchLock& lock();

    // For tests: the file layer each batch gets, instead of a fresh Linux one.
    void setFileLayerFactory(engine::BatchSession::FileLayerFactory factory);

private:
    void onClicked();

    QWidget* m_form;
    const MainWindowControls& m_c;
    BatchController& m_controller;
};

} // namespace tavrel::main_window
