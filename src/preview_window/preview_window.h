// "Tavrel - Visualizar": the new names a batch would give and what would happen to each
// file, with Inicia to run the batch and Fechar to leave everything as it is. Where the
// files may be moved, the user drags the selected ones, or moves them with Ctrl+Up and
// Ctrl+Down (Ctrl+Home and Ctrl+End to the ends); the new names follow at once.
#pragma once

#include "engine/preview.h"
#include "preview_window/preview_model.h"
#include "preview_window/unit_moves.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace tavrel::preview_window {

class PreviewTable;

// What the preview shows of a batch: its plan, each file's key, and a line that says
// why the files are not in the order the user asked for (empty for none).
struct PreviewContent {
    engine::Preview preview;
    PreviewKeys keys;
    QString note;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(engine::Preview preview, QWidget* parent, PreviewKeys keys = {});

    PreviewTable* table() const { return m_table; }

    // Puts the files in the order of the names given (every file's current name, in
    // their new order) and gives what the preview shows then.
    using Reorder = std::function<PreviewContent(const std::vector<QByteArray>& names)>;
    // Lets the user move the files; each move asks reorder for the new plan.
    void setReorder(Reorder reorder);

    // The selected files moved up, down or to an end, or put before the unit (a file or
    // a group of companions) at that index; they stay selected.
    void moveSelected(UnitMove move);
    void dropSelectedBefore(int unit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showContent(PreviewContent content);
    // The units the selection touches, or the current row's when nothing is selected.
    std::vector<int> chosenUnits() const;
    void reorderUnits(const std::vector<int>& chosen, const std::vector<int>& order);

    PreviewModel* m_model;
    PreviewTable* m_table;
    QLabel* m_summary;
    QLabel* m_stop;
    QLabel* m_note;
    Reorder m_reorder;
};

} // namespace tavrel::preview_window
