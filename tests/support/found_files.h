// Reading List1 back in tests.
#pragma once

#include "main_window/browsing/found_files_list.h"

#include <QStringList>

// The texts of the found-files list, in its order, as the view shows them.
inline QStringList listed(const tavrel::main_window::FoundFilesList* list)
{
    QStringList names;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        names << model->index(i, 0).data().toString();
    return names;
}
