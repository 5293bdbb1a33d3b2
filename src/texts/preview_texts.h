// The words of the preview: what happens to each file, the summary line, the stop
// message, and the rows as text for the clipboard.
#pragma once

#include "engine/file_order.h"
#include "engine/preview.h"

#include <QString>
#include <vector>

namespace tavrel::texts {

// "renomeado", "copiado", "mantém o nome: …", …
QString previewOutcome(const engine::PreviewRow& row, bool copyMode);

// How many files are renamed or copied, and how many are not.
QString previewSummary(const engine::Preview& preview);

// The capacity refusal or the overflow stop; empty for none.
QString previewStopMessage(const engine::Preview& preview);

// A file's key in the order the numbers follow, whole: its date with the fraction of a
// second (for the date taken, with its source: the photo's date or the modification
// time standing in for a missing one) or its size; empty for the orders by name.
QString orderKeyText(const engine::OrderFacts& facts, engine::FileOrder order);

// The row above a group of companions that share one number: how many files it holds.
QString groupRowText(qsizetype members);

// The rows as tab-separated text, one file a line: current name, new name, outcome.
QString previewRowsAsText(const std::vector<const engine::PreviewRow*>& rows, bool copyMode);

} // namespace tavrel::texts
