#include "engine/undo_batch.h"

#include "engine/end_report.h"
#include "engine/error_reasons.h"
#include "platform/files/file_name.h"

#include <QStringList>
#include <cerrno>

namespace tavrel::engine {
namespace {

using platform::FilePath;

bool exists(platform::FileOperations& files, const FilePath& path)
{
    return files.identity(path).has_value();
}

UndoResult undoRename(const UndoPlan& plan, const JournalStep& step,
                      platform::FileOperations& files)
{
    const FilePath now{plan.folder, step.newName};
    if (!exists(files, now))
        return {step, UndoOutcome::Gone, 0};
    if (exists(files, {plan.folder, step.oldName}))
        return {step, UndoOutcome::OldNameTaken, 0};
    if (files.renameFile(now, step.oldName))
        return {step, UndoOutcome::Undone, 0};
    // The old name was taken between the look and the rename, which refused to replace it.
    const int error = files.lastError();
    return {step, error == EEXIST ? UndoOutcome::OldNameTaken : UndoOutcome::Failed, error};
}

UndoResult undoCopy(const UndoPlan& plan, const JournalStep& step, platform::FileOperations& files)
{
    const FilePath copy{plan.folder, step.newName};
    const std::optional<platform::FileIdentity> now = files.identity(copy);
    if (!now)
        return {step, UndoOutcome::Gone, 0};
    if (!step.copy || !(*now == *step.copy))
        return {step, UndoOutcome::Changed, 0};
    if (files.removeFile(copy))
        return {step, UndoOutcome::Undone, 0};
    return {step, UndoOutcome::Failed, files.lastError()};
}

QString reasonFor(const UndoResult& result)
{
    switch (result.outcome) {
    case UndoOutcome::OldNameTaken:
        return QStringLiteral("o nome antigo está ocupado");
    case UndoOutcome::Changed:
        return QStringLiteral("o arquivo mudou ou foi trocado depois do lote");
    case UndoOutcome::Gone:
        return QStringLiteral("o arquivo não existe mais com o nome novo");
    case UndoOutcome::Failed:
        return errorReason(result.error);
    case UndoOutcome::NotDone:
        return QStringLiteral("não processado: o desfazer parou antes");
    case UndoOutcome::Undone:
        break;
    }
    return {};
}

} // namespace

UndoPlan planUndo(const Journal& journal, platform::FileOperations& files)
{
    UndoPlan plan{journal.folder, journal.copyMode, {}};
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step) {
        const FilePath now{journal.folder, step->newName};
        if (step->confirmed)
            plan.steps.push_back(*step);
        // A batch that came to its end confirmed all it did; only one cut off may have
        // done what it did not confirm.
        else if (!journal.ended &&
                 (journal.copyMode
                      ? step->copy && files.identity(now) == step->copy
                      : exists(files, now) && !exists(files, {journal.folder, step->oldName})))
            plan.steps.push_back(*step);
    }
    return plan;
}

std::vector<UndoResult> undoBatch(const UndoPlan& plan, platform::FileOperations& files,
                                  BatchControl* control)
{
    std::vector<UndoResult> results;
    results.reserve(plan.steps.size());
    BatchProgress progress{0, static_cast<int>(plan.steps.size()), 0, 0};
    for (const JournalStep& step : plan.steps) {
        if (control && control->cancelRequested()) {
            results.push_back({step, UndoOutcome::NotDone, 0});
            continue;
        }
        results.push_back(plan.copyMode ? undoCopy(plan, step, files)
                                        : undoRename(plan, step, files));
        ++progress.filesDone;
        if (control)
            control->progressed(progress);
    }
    return results;
}

QString undoQuestion(const UndoPlan& plan)
{
    const QString count = QString::number(plan.steps.size());
    return QStringLiteral("Desfazer o último lote nesta pasta? ") + count +
           (plan.copyMode ? QStringLiteral(" cópias são apagadas.")
                          : QStringLiteral(" arquivos voltam ao nome antigo."));
}

std::optional<EndReport> undoEndReport(const std::vector<UndoResult>& results, bool copyMode)
{
    // Steps the user stopped before are no failure.
    QStringList lines;
    for (const UndoResult& result : results) {
        if (result.outcome != UndoOutcome::Undone && result.outcome != UndoOutcome::NotDone)
            lines << platform::nameText(result.step.newName) + QStringLiteral(": ") +
                         reasonFor(result);
    }
    return failureReport(lines, static_cast<qsizetype>(results.size()),
                         copyMode ? QStringLiteral("cópias não foram apagadas.")
                                  : QStringLiteral("arquivos não voltaram ao nome antigo."));
}

} // namespace tavrel::engine
