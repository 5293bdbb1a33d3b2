// What the found-files list offers besides the batch itself: a preview of the new names
// and the undo of the last batch made in the open folder, from a context menu on List1
// (right button, the Menu key or Shift+F10) and, for the undo, Ctrl+Z anywhere in the
// window.
#pragma once

#include "engine/file_order.h"
#include "main_window/window/main_window_controls.h"

#include <QObject>

class QMenu;

namespace tavrel::main_window {

class BatchController;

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

Q_SIGNALS:
    // The context menu is about to show, for tests.
    void menuShown(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);
    void addOrderMenu(QMenu& menu);

    QWidget* m_form;
    const MainWindowControls& m_c;
    BatchController& m_batches;
};

} // namespace tavrel::main_window
