// The modal dialog that shows how far a long batch has come and offers to stop it.
#pragma once

#include "engine/batch_control.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

namespace tavrel::main_window {

class BatchProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    // What the work does ("Renomeando arquivos…"), and whether to show the bytes done.
    BatchProgressDialog(const QString& what, bool showBytes, QWidget* parent);

    void showProgress(const engine::BatchProgress& progress);

    // How long the counts may stand still before the bar shows that work goes on.
    static constexpr int kStillMilliseconds = 1000;

Q_SIGNALS:
    // The dialog has just shown itself: its minimum duration passed with the work still
    // running.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void checkStill();

    QString m_what;
    bool m_showBytes;
    engine::BatchProgress m_last;
    QElapsedTimer m_sinceChange;
    QTimer m_stillCheck;
    bool m_busy = false;
};

} // namespace tavrel::main_window
