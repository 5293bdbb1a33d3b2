/*
 * Turns the result of a batch or of an undo into the message that closes it. Both report functions
 * collect one "name: reason" line for each file to be named, hand the lines to failureReport() for
 * the count, the first few names and the full details, and then append notes to the text. An empty
 * optional means there is nothing to tell, so callers must test it before use. The same
 * reasonFor() overloads serve the report lines and the public reason functions, which keeps their
 * wording the same.
 */
#include "texts/end_reports.h"

#include "platform/files/file_name.h"
#include "texts/batch_messages.h"
#include "texts/error_reasons.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace tavrel::texts {
namespace {

using engine::FileOutcome;
using engine::UndoOutcome;

// NotDone is tested before the error is read: such a file was not reached, so its reason comes
// from how the batch ended. With JournalFailed the line says the undo could not be recorded; with
// any other end it says just that the batch stopped earlier.
QString reasonFor(const engine::FileReport& file, engine::BatchEnd end)
{
    if (file.outcome == FileOutcome::NotDone)
        return end == engine::BatchEnd::JournalFailed
                   ? QCoreApplication::translate(
                         "EndReports", "o lote parou: não foi possível registrar o desfazer")
                   : QCoreApplication::translate("EndReports",
                                                 "não processado: o lote parou antes");
    return errorReason(file.error);
}

// The "name: reason" line of a file of a batch; a companion's names its group too, so
// that a member left under its old name is found with the group that went on.
QString failureLine(const engine::FileReport& file, engine::BatchEnd end)
{
    const QString line =
        platform::nameText(file.oldName) + QStringLiteral(": ") + reasonFor(file, end);
    if (file.groupName.isEmpty())
        return line;
    // Both values go into one arg() call because file names may hold a percent sign. With chained
    // calls, a "%2" inside a name put in first would be taken as the place for the group.
    return QCoreApplication::translate("EndReports", "%1 (grupo %2)")
        .arg(line, platform::nameText(file.groupName));
}

QString reasonFor(const engine::UndoResult& result)
{
    switch (result.outcome) {
    case UndoOutcome::OldNameTaken:
        return QCoreApplication::translate("EndReports", "o nome antigo está ocupado");
    case UndoOutcome::HeldWithGroup:
        return QCoreApplication::translate(
            "EndReports", "fica com o seu grupo: o nome antigo de outro arquivo do grupo está "
                          "ocupado");
    case UndoOutcome::Changed:
        return QCoreApplication::translate("EndReports",
                                           "o arquivo mudou ou foi trocado depois do lote");
    case UndoOutcome::Gone:
        return QCoreApplication::translate("EndReports",
                                           "o arquivo não existe mais com o nome novo");
    case UndoOutcome::NotBatchFile:
        return QCoreApplication::translate("EndReports", "não é o arquivo do lote");
    case UndoOutcome::Failed:
        return errorReason(result.error);
    case UndoOutcome::NotDone:
        return QCoreApplication::translate("EndReports", "não processado: o desfazer parou antes");
    case UndoOutcome::Undone:
        // An undone step has no reason to give and ends in the empty string below. The switch has
        // no default, so a new outcome without a case would also end there, as a line with a name
        // and no reason.
        break;
    }
    return {};
}

} // namespace

std::optional<EndReport> endReport(const engine::BatchReport& report, bool copyMode)
{
    QStringList lines;
    // The filter drops files a cancel left undone, but the total given to failureReport() is still
    // the whole list: 2 failures among 10 files read "2 de 10 arquivos não foram renomeados."
    for (const engine::FileReport& file : report.files) {
        if (countsAsFailed(file, report.end))
            lines << failureLine(file, report.end);
    }
    std::optional<EndReport> end = failureReport(
        lines, static_cast<qsizetype>(report.files.size()),
        copyMode
            ? QCoreApplication::translate("EndReports", "%1 de %2 arquivos não foram copiados.")
            : QCoreApplication::translate("EndReports", "%1 de %2 arquivos não foram renomeados."));
    // Adds a closing note whether or not anything failed. With no failures the note becomes the
    // whole report, marked failed = false; otherwise it goes on a new line of the text, and the
    // details keep only the failure lines.
    const auto addNote = [&end](const QString& note) {
        if (!end)
            end = EndReport{note, {}, false, {}};
        else
            end->text += u'\n' + note;
    };
    // Files that had their new name already kept it: said, so that a batch that changed
    // nothing does not pass in silence.
    const auto named = std::count_if(report.files.begin(), report.files.end(), [](const auto& f) {
        return f.outcome == FileOutcome::AlreadyNamed;
    });
    if (named > 0)
        addNote((named == 1 ? QCoreApplication::translate(
                                  "EndReports", "%1 arquivo já tinha o nome novo e o mantém.")
                            : QCoreApplication::translate(
                                  "EndReports", "%1 arquivos já tinham o nome novo e o mantêm."))
                    .arg(textLocale().toString(qlonglong(named))));
    // Kept after the names-kept note, so the left-out files close the text. A batch that ended in
    // CapacityRefused gets no such note here.
    if (report.leftOut > 0 && report.end != engine::BatchEnd::CapacityRefused)
        addNote(leftOutNote(report.leftOut));
    return end;
}

std::optional<EndReport> undoEndReport(const engine::UndoReport& report)
{
    QStringList lines;
    for (const engine::UndoResult& result : report.results) {
        // Every outcome except Undone makes a line, NotDone included, so steps an interrupted undo
        // did not reach are counted too. This differs from endReport(), which leaves out files
        // undone by a cancel.
        if (result.outcome != UndoOutcome::Undone)
            lines << platform::nameText(result.step.newName) + QStringLiteral(": ") +
                         reasonFor(result);
    }
    std::optional<EndReport> message = failureReport(
        lines, static_cast<qsizetype>(report.results.size()),
        report.copyMode
            ? QCoreApplication::translate("EndReports", "%1 de %2 cópias não foram apagadas.")
            : QCoreApplication::translate("EndReports",
                                          "%1 de %2 arquivos não voltaram ao nome antigo."));
    // Every step back, but the journal still there: say so, or a later undo would seem to
    // offer the batch again for no reason.
    if (report.stepsLeft == 0 && report.journalError != 0) {
        const QString note =
            QCoreApplication::translate("EndReports",
                                        "Não foi possível apagar o registro do lote desfeito: %1.")
                .arg(errorReason(report.journalError));
        // With no failed step there is no report to extend, so the note is both the text and the
        // notes. It is marked failed although no file is named and the details are empty.
        if (!message)
            return EndReport{note, {}, true, note};
        message->text += u'\n' + note;
        message->notes = note;
    }
    // Runs only with steps left, while the block above needs none left, so the notes are set at
    // most once. Without a journal error the user is told that another undo retries the remaining
    // files; with one, that promise is replaced by the reason they could not be kept.
    if (message && report.stepsLeft > 0) {
        message->notes =
            report.journalError == 0
                ? QCoreApplication::translate("EndReports", "Desfazer o último lote outra vez "
                                                            "tenta de novo os que ficaram.")
                : QCoreApplication::translate("EndReports",
                                              "Não foi possível guardar o desfazer dos que "
                                              "ficaram: %1.")
                      .arg(errorReason(report.journalError));
        message->text += u'\n' + message->notes;
    }
    return message;
}

std::optional<EndReport> failureReport(const QStringList& lines, qsizetype total,
                                       const QString& what)
{
    if (lines.isEmpty())
        return std::nullopt;
    // Each arg() fills the lowest numbered marker still there, so the failures must come before
    // the total. Chaining is harmless here because digits cannot form a new marker.
    QString text = what.arg(lines.size()).arg(total);
    for (qsizetype i = 0; i < lines.size() && i < kFailuresNamed; ++i)
        text += u'\n' + lines[i];
    // The ellipsis appears only when lines were cut: 5 failures are all named without it, while 7
    // show the first 5 and then "…". The details hold all 7 either way.
    if (lines.size() > kFailuresNamed)
        text += QStringLiteral("\n…");
    return EndReport{text, lines.join(u'\n'), true, {}};
}

bool countsAsFailed(const engine::FileReport& file, engine::BatchEnd end)
{
    // A batch that stopped by itself counts the files it left undone: the user did not
    // ask for that.
    const bool undoneCount =
        end == engine::BatchEnd::LookupFailed || end == engine::BatchEnd::JournalFailed;
    return file.outcome == FileOutcome::Failed ||
           (undoneCount && file.outcome == FileOutcome::NotDone);
}

QString failureReason(const engine::FileReport& file, engine::BatchEnd end)
{
    return reasonFor(file, end);
}

// Gives callers the undo overload of reasonFor(), which is local to this file; the result is empty
// for an Undone step.
QString undoFailureReason(const engine::UndoResult& result)
{
    return reasonFor(result);
}

} // namespace tavrel::texts
