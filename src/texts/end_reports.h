// The message that ends a batch, or an undo, in which files failed: how many, why for
// the first few, and the whole list for the box's details.
#pragma once

#include "engine/batch_request.h"
#include "engine/batch_session.h"
#include "engine/undo_batch.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavrel::texts {

struct EndReport {
    QString text;       // the count line, then "name: reason" for the first few
    QString details;    // "name: reason" for every file that failed, one a line
    bool failed = true; // false for a report of notes alone (files left out, names kept)
    QString notes;      // the closing lines of the text, after the files it names
};

// How many failed files the text names one by one.
inline constexpr int kFailuresNamed = 5;

// The count line, "what" with %1 for the files that failed and %2 for all of them (a whole
// sentence for translators: "%1 de %2 arquivos não foram renomeados."), then the first few
// lines, and all of them as the details; nothing for no lines.
std::optional<EndReport> failureReport(const QStringList& lines, qsizetype total,
                                       const QString& what);

// Nothing when every file got its new name or its copy, or kept its name by the rule for
// names held by entries the look-up does not count. A cancel, or the overflow stop, that
// left files undone is the user's doing or has its own message: those files are not
// counted; files undone because the folder could no longer be looked into are. Files that
// matched beyond the list's capacity are noted last, also when nothing failed.
std::optional<EndReport> endReport(const engine::BatchReport& report, bool copyMode);

// The message after an undo that left files as they were; nothing when all went back.
// The steps the user stopped before are named too, and the steps left in the journal are
// offered to the next undo (or the reason the journal could not keep them is given).
std::optional<EndReport> undoEndReport(const engine::UndoReport& report);
// Why a file of a batch did not get its new name or copy, as its "name: reason" line says.
QString failureReason(const engine::FileReport& file, engine::BatchEnd end);
// Whether the end report counts the file as failed: an error kept it from its new name,
// or the batch stopped by itself before it.
bool countsAsFailed(const engine::FileReport& file, engine::BatchEnd end);
// Why a step of an undo did not go back; empty for one that did.
QString undoFailureReason(const engine::UndoResult& result);

} // namespace tavrel::texts
