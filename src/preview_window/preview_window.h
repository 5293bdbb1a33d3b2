// "Tavrel - Visualizar": the new names a batch would give and what would happen to each
// file, with Inicia to run the batch and Fechar to leave everything as it is.
#pragma once

#include "engine/preview.h"
#include "preview_window/preview_model.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavrel::preview_window {

class PreviewTable;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(engine::Preview preview, QWidget* parent, PreviewKeys keys = {});

    PreviewTable* table() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PreviewTable* m_table;
};

} // namespace tavrel::preview_window
