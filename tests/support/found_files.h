// Reading List1 back in tests.
#pragma once

#include "main_window/found_files_list.h"

#include <QStringList>

// The texts of the found-files list, in its order.
inline QStringList listed(const tavrel::main_window::FoundFilesList* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i).text;
    return names;
}
