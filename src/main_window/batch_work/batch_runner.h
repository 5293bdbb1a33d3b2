// Runs a batch, or the undo of one, on a thread of its own while the window thread goes
// on painting. When the work still runs after a moment, a modal progress dialog shows how
// far it has come and lets the user stop it.
#pragma once

#include "engine/batch_control.h"

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

namespace tavrel::main_window {

class BatchRunner : public QObject {
    Q_OBJECT
public:
    explicit BatchRunner(QWidget* form);

    // Runs the work on a thread of its own and returns when it is over. Meanwhile the
    // event loop runs, so the window must be locked against input first. The dialog says
    // what the work does with the text given and, when asked, the bytes done too.
    void runWork(const QString& what, int fileCount, bool showBytes,
                 const std::function<void(engine::BatchControl&)>& work);

    // How long work runs before the progress dialog shows: half a second. For tests.
    static void setProgressDelay(std::chrono::milliseconds delay);

Q_SIGNALS:
    // The progress dialog has just been shown.
    void progressShown();

private:
    QWidget* m_form;
};

} // namespace tavrel::main_window
