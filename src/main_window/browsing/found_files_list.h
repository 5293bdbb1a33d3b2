// List1: the found-files list, the view of File1's model.
#pragma once

#include "main_window/browsing/found_files_model.h"

#include <QListView>

namespace tavrel::main_window {

class FoundFilesList : public QListView {
    Q_OBJECT
public:
    FoundFilesList(FoundFilesModel* model, QWidget* parent = nullptr);

    int count() const { return m_model->count(); }

    // A line shown in the empty list (why nothing is listed); empty for none.
    void setEmptyNote(const QString& note);
    QString emptyNote() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FoundFilesModel* m_model;
    QString m_note;
    QString m_designedDescription; // the description the note stands in for
};

} // namespace tavrel::main_window
