#include "main_window/browsing/found_files_list.h"

namespace tavrel::main_window {

FoundFilesList::FoundFilesList(FoundFilesModel* model, QWidget* parent)
    : QListView(parent), m_model(model)
{
    setModel(model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace tavrel::main_window
