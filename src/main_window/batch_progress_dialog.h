// The modal dialog that shows how far a long batch has come and offers to stop it.
#pragma once

#include "batch_control.h"

#include <QProgressDialog>

namespace tavrel::main_window {

class BatchProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    BatchProgressDialog(bool copyMode, QWidget* parent);

    void showProgress(const engine::BatchProgress& progress);

private:
    bool m_copyMode;
};

} // namespace tavrel::main_window
