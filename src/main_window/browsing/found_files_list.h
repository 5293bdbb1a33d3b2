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

private:
    FoundFilesModel* m_model;
};

} // namespace tavrel::main_window
