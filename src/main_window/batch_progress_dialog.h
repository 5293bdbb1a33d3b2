// The modal dialog that shows how far a long batch has come and offers to stop it.
#pragma once

#include "engine/batch_control.h"

#include <QProgressDialog>

namespace tavrel::main_window {

class BatchProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    // What the work does ("Renomeando arquivos…"), and whether to show the bytes done.
    BatchProgressDialog(const QString& what, bool showBytes, QWidget* parent);

    void showProgress(const engine::BatchProgress& progress);

Q_SIGNALS:
    // The dialog has just shown itself: its minimum duration passed with the work still
    // running.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_what;
    bool m_showBytes;
};

} // namespace tavrel::main_window
