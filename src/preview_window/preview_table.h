// The preview's table: whole rows are selected, and Ctrl+C copies the selected rows as
// tab-separated text, one file a line.
#pragma once

#include <QTableView>

namespace tavrel::preview_window {

class PreviewModel;

class PreviewTable : public QTableView {
    Q_OBJECT
public:
    PreviewTable(PreviewModel* model, QWidget* parent);

    // The selected rows as the clipboard gets them.
    QString selectedRowsText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewModel* m_model;
};

} // namespace tavrel::preview_window
