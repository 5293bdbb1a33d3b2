// What the found-files list offers besides the batch itself: a preview of the new names
// and the undo of the last batch made in the open folder, from a context menu on List1
// (right button, the Menu key or Shift+F10) and, for the undo, Ctrl+Z anywhere in the
// window; beside them, how the numbers follow the files: their order, companion files
// sharing one number, and a start that continues the folder's numbering; and the
// user's presets. Files moved in the preview put the list in an order set by hand.
#pragma once

#include "engine/file_order.h"
#include "main_window/window/main_window_controls.h"
#include "preview_window/preview_window.h"

#include <QObject>

class QMenu;

namespace tavrel::main_window {

class BatchController;
class PresetMenu;

class BatchActions : public QObject {
    Q_OBJECT
public:
    BatchActions(QWidget* form, const MainWindowControls& controls, BatchController& batches);

    // Shows the new names in the preview window; its Inicia runs the batch.
    void preview();
    // Asks, then takes back the last batch made in the open folder.
    void undo();
    // Whether the open folder has a batch to take back.
    bool canUndo() const;
    // Numbers the files in another order, kept for the next start.
    void chooseOrder(engine::OrderChoice choice);
    // Gives companion files their group's number, or each file its own; kept for the
    // next start. Off in effect while a custom extension is chosen.
    void chooseCompanions(bool on);
    // Writes into Text3 the number after the highest name of the folder made of the
    // initial code and digits; says so when there is none, or when it cannot go on.
    void continueNumbering();
    // Takes a preset's order and choice of companions, for this run: the stored choices
    // stay the user's own.
    void takeChoices(engine::OrderChoice order, bool companions);

Q_SIGNALS:
    // The context menu is about to show, for tests.
    void menuShown(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);
    void addOrderMenu(QMenu& menu);
    void addCompanionsChoice(QMenu& menu);
    // What the preview shows of the list as it is: the plan and each file's key; nothing
    // while a field is refused.
    std::optional<preview_window::PreviewContent> previewOfList() const;
    // The list follows the choice of companions and the extension chosen.
    void applyCompanions();

    QWidget* m_form;
    const MainWindowControls& m_c;
    BatchController& m_batches;
    PresetMenu* m_presets;
    bool m_companionsChosen;
};

} // namespace tavrel::main_window
