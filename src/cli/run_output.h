// What tavrel-cli writes on standard output: one row for each file of the plan, the
// batch or the undo, as tab-separated plain text or as one JSON object.
#pragma once

#include "cli/cli_options.h"
#include "engine/batch_request.h"
#include "engine/batch_session.h"
#include "engine/preview.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

namespace tavrel::cli {

struct OutputRow {
    QByteArray oldName;
    QByteArray newName;  // empty when the file keeps its name or gets none
    const char* outcome; // renamed, copied, kept, failed, notDone; undone for an undo
    QString text;        // the outcome in the preview's words
    QString reason;      // why it was kept, failed or not done; empty otherwise
    int takenNumbers = 0;
    QByteArray group; // for a companion: the code and number its group shares
};

// What the run was, for the JSON object.
struct RunFacts {
    const char* kind = "batch"; // plan, batch or undo
    CliOptions options;
    qsizetype listed = 0;  // files in the list
    qsizetype leftOut = 0; // matching files beyond the list's capacity
    const char* end = "completed";
    QString message; // the stop message, when there is one
    QString summary; // the preview's summary line, for a plan
    qsizetype failed = 0;
    // The folder's highest name of the series the start continues; empty when it
    // continues none.
    QByteArray continuedAfter;
};

std::vector<OutputRow> rowsOf(const engine::Preview& preview);
std::vector<OutputRow> rowsOf(const engine::BatchReport& report, bool copyMode);
std::vector<OutputRow> rowsOf(const engine::UndoReport& report);

const char* endName(engine::BatchEnd end);

// One line a file: current name, new name, what happens.
QByteArray plainRows(const std::vector<OutputRow>& rows);
QByteArray jsonDocument(const RunFacts& facts, const std::vector<OutputRow>& rows);
// The fields of a form, under the keys of the JSON object's request.
void putForm(QJsonObject& object, const engine::BatchForm& form);

} // namespace tavrel::cli
