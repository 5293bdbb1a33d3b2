/*
 * Builds the closing sentence for a run that a signal stopped. The batch and undo versions count
 * the finished entries of their report and choose the wording by copy mode, while a batch with
 * nothing done falls back to the sentence for a stop before the first file. Signal names and
 * grouped counts come from shared helpers.
 */
#include "cli/stop_line.h"

#include "texts/language.h"

#include <QCoreApplication>
#include <algorithm>
#include <csignal>

namespace tavrel::cli {
namespace {

QString signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

// The counts grouped as the texts' language writes them ("23.933 de 30.000").
QString count(qsizetype number)
{
    return texts::textLocale().toString(number);
}

} // namespace

QString batchStopLine(int signal, const engine::BatchReport& report, bool copyMode)
{
    const auto done = std::count_if(report.files.begin(), report.files.end(), [](const auto& file) {
        return file.outcome == engine::FileOutcome::Renamed ||
               file.outcome == engine::FileOutcome::Copied;
    });
    // With no file renamed or copied there is nothing to take back, so the line must not offer
    // --undo.
    if (done == 0)
        return earlyStopLine(signal);
    const QString sentence =
        copyMode ? QCoreApplication::translate(
                       "Cli", "Parado por %1: %2 de %3 arquivos copiados; --undo apaga as cópias.")
                 : QCoreApplication::translate("Cli", "Parado por %1: %2 de %3 arquivos "
                                                      "renomeados; --undo os desfaz.");
    // The total is every file in the report, kept and failed ones included: 3 renamed, 1 kept and
    // 6 not done give "3 de 10".
    return sentence.arg(signalName(signal), count(done),
                        count(static_cast<qsizetype>(report.files.size())));
}

QString undoStopLine(int signal, const engine::UndoReport& report)
{
    // Unlike a batch, an undo with no step done has no sentence of its own: it reports a count of
    // 0 and still points to --undo.
    const auto done =
        std::count_if(report.results.begin(), report.results.end(), [](const auto& result) {
            return result.outcome == engine::UndoOutcome::Undone;
        });
    const QString sentence =
        report.copyMode
            ? QCoreApplication::translate("Cli", "Parado por %1: %2 de %3 cópias apagadas; "
                                                 "--undo outra vez apaga as outras.")
            : QCoreApplication::translate("Cli", "Parado por %1: %2 de %3 arquivos voltaram ao "
                                                 "nome antigo; --undo outra vez desfaz os outros.");
    return sentence.arg(signalName(signal), count(done),
                        count(static_cast<qsizetype>(report.results.size())));
}

QString earlyStopLine(int signal)
{
    return QCoreApplication::translate("Cli", "Parado por %1 antes do primeiro arquivo: nada foi "
                                              "feito.")
        .arg(signalName(signal));
}

} // namespace tavrel::cli
