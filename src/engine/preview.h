// What a batch would do, worked out before it runs: the batch itself, played through
// against a simulated folder made from one read of the real one.
#pragma once

#include "engine/batch_request.h"
#include "platform/files/file_operations.h"
#include "platform/files/folder_snapshot.h"

#include <QString>
#include <vector>

namespace tavrel::engine {

struct PreviewRow {
    QByteArray currentName;
    QByteArray newName; // empty when the file keeps its name
    QString outcome;    // "renomeado", "copiado", "mantém o nome: …", …
};

struct Preview {
    BatchReport report;
    QString summary;     // how many files are renamed or copied, and how many are not
    QString stopMessage; // the capacity refusal or the overflow stop; empty for none
    std::vector<PreviewRow> rows;
};

// Nothing happens on the disk: bits are only read, through the given layer.
Preview previewBatch(const BatchRequest& request, const platform::FolderSnapshot& snapshot,
                     platform::FileOperations& reader);

// The rows as tab-separated text, one file a line.
QString previewRowsAsText(const std::vector<const PreviewRow*>& rows);

} // namespace tavrel::engine
