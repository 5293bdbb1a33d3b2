// Command1 ("Inicia"): each click runs the rename batch on the listed files.
#pragma once

#include "engine/batch_form.h"
#include "engine/batch_request.h"
#include "engine/batch_session.h"
#include "main_window/window/main_window_controls.h"

#include <QObject>

namespace tavrel::main_window {

class BatchController;

// Brings the list up to date with the folder when the watch has seen changes it does not
// show yet: a batch or a preview plans from the folder as it is at the click.
void bringListUpToDate(const MainWindowControls& controls);

// Whether the found-files list may no longer show the folder after the batch: every
// batch but the refused one.
bool listIsStaleAfter(const engine::BatchReport& report);

class RenameBatchButton : public QObject {
    Q_OBJECT
public:
    RenameBatchButton(QWidget* form, const MainWindowControls& controls,
                      BatchController& controller);

private:
    void onClicked();

    QWidget* m_form;
    const MainWindowControls& m_c;
    BatchController& m_controller;
};

} // namespace tavrel::main_window
