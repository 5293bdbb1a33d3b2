// Reading a folder listing's positions back as names, in tests.
#pragma once

#include "engine/folder_listing.h"

#include <QStringList>
#include <vector>

// The texts of the files at the positions, in their order.
inline QStringList namesAt(const tavrel::engine::FolderListing& listing,
                           const std::vector<quint32>& positions)
{
    QStringList result;
    for (quint32 p : positions)
        result << listing.fileName(p).text;
    return result;
}
