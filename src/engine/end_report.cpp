/*
 * Turns the outcome of each file in a batch into the message about its failures. endReport picks
 * the files to tell of and writes a line for each, then failureReport makes a short text and the
 * full details from those lines. failureReport takes its lines ready made and uses nothing of the
 * batch.
 */
#include "engine/end_report.h"

#include "engine/error_reasons.h"
#include "platform/files/file_name.h"

#include <QStringList>

namespace tavrel::engine {
namespace {

QString reasonFor(const FileReport& file)
{
    // The error is read only for files with another outcome; an undone one gets this fixed reason.
    if (file.outcome == FileOutcome::NotDone)
        return QStringLiteral("não processado: o lote parou antes");
    return errorReason(file.error);
}

} // namespace

std::optional<EndReport> endReport(const BatchReport& report, bool copyMode)
{
    const bool undoneCount = report.end == BatchEnd::LookupFailed;
    QStringList lines;
    for (const FileReport& file : report.files) {
        if (file.outcome == FileOutcome::Failed ||
            (undoneCount && file.outcome == FileOutcome::NotDone))
            lines << platform::nameText(file.oldName) + QStringLiteral(": ") + reasonFor(file);
    }
    // The total counts every file of the report, undone ones too: 2 failures among 10 files start
    // the text with "2 de 10".
    return failureReport(lines, static_cast<qsizetype>(report.files.size()),
                         copyMode ? QStringLiteral("arquivos não foram copiados.")
                                  : QStringLiteral("arquivos não foram renomeados."));
}

std::optional<EndReport> failureReport(const QStringList& lines, qsizetype total,
                                       const QString& what)
{
    if (lines.isEmpty())
        return std::nullopt;
    QString text = QString::number(lines.size()) + QStringLiteral(" de ") + QString::number(total) +
                   u' ' + what;
    for (qsizetype i = 0; i < lines.size() && i < kFailuresNamed; ++i)
        text += u'\n' + lines[i];
    // Seven lines give five names and then "…"; exactly five give no "…".
    if (lines.size() > kFailuresNamed)
        text += QStringLiteral("\n…");
    return EndReport{text, lines.join(u'\n')};
}

} // namespace tavrel::engine
