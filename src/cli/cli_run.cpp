#include "cli/cli_run.h"

#include "cli/files_from.h"
#include "cli/order_facts.h"
#include "cli/preset_commands.h"
#include "cli/progress_line.h"
#include "cli/run_output.h"
#include "cli/stop_line.h"
#include "cli/stop_signals.h"
#include "engine/batch_risks.h"
#include "engine/batch_session.h"
#include "engine/companion_groups.h"
#include "engine/found_files.h"
#include "engine/name_scheme.h"
#include "platform/files/current_folder.h"
#include "platform/files/file_name.h"
#include "platform/files/program_output.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"
#include "texts/error_reasons.h"
#include "texts/preview_texts.h"
#include "texts/risk_texts.h"
#include "texts/series_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace tavrel::cli {
namespace {

constexpr char kPrefix[] = "tavrel-cli: ";

using platform::writeText;

void say(const QString& text)
{
    writeText(stderr, text.toUtf8() + '\n');
}

void complain(const QString& text)
{
    writeText(stderr, kPrefix + text.toUtf8() + '\n');
}

// What a run holds until the process ends. It is kept, not freed: the process ends right
// after, and its memory goes with it, without 32,767 names freed one by one.
struct RunMemory {
    std::vector<QByteArray> listedNames; // --files-from
    std::shared_ptr<engine::FolderListing> listing;
    engine::BatchRequest request;
    engine::PreparedBatch batch;
    engine::BatchReport report;
    engine::Preview preview;
    engine::UndoReport undo;
    std::vector<OutputRow> rows;
};

RunMemory& kept()
{
    static RunMemory* const memory = new RunMemory;
    return *memory;
}

// The end report's count line, then every "name: reason" line, not only the first few,
// then its closing lines (what a later undo can do, or why it cannot); a note alone
// as it is.
void reportFailures(const std::optional<texts::EndReport>& report)
{
    if (!report)
        return;
    if (report->details.isEmpty()) {
        say(report->text);
        return;
    }
    say(report->text.section(u'\n', 0, 0));
    say(report->details);
    if (!report->notes.isEmpty())
        say(report->notes);
}

// The found files, as the window lists them, with the note for the files beyond the
// list's capacity; nothing when the folder cannot be read (errno says why) or a stop
// signal came while the facts an order needs were read. With a list of names, the files
// it names in its order, and the names refused in refused.
std::optional<engine::FoundFiles> findFiles(const CliOptions& options,
                                            const std::vector<QByteArray>* listedNames,
                                            std::vector<engine::ListedNameRefusal>& refused)
{
    const std::shared_ptr<engine::FolderListing>& listing = kept().listing =
        engine::FolderListing::read(options.folder);
    if (!listing)
        return std::nullopt;
    const engine::FilePattern pattern(options.form.effectivePattern());
    std::optional<engine::CompanionKeys> companions;
    if (options.form.companions)
        companions.emplace(*listing);
    if (listedNames)
        return engine::findListedFiles(listing, pattern, *listedNames,
                                       companions ? &*companions : nullptr, &refused);
    const engine::OrderChoice choice = options.form.order;
    const std::optional<std::vector<engine::OrderFacts>> facts =
        readOrderFacts(*listing, choice.order, options.quiet);
    if (!facts)
        return std::nullopt;
    return engine::findFiles(listing, pattern, choice, *facts, companions ? &*companions : nullptr);
}

// The rows are made only to be written: --quiet without --json writes none, and makes
// none of them, nor the words of their outcomes.
template <typename MakeRows>
void writeRows(const CliOptions& options, const RunFacts& facts, MakeRows makeRows)
{
    if (options.quiet && !options.json)
        return;
    const std::vector<OutputRow>& rows = kept().rows = makeRows();
    if (options.json)
        writeText(stdout, jsonDocument(facts, rows));
    else
        writeText(stdout, plainRows(rows));
}

// The files the end report counts as failed.
qsizetype failedCount(const engine::BatchReport& report)
{
    return static_cast<qsizetype>(
        std::count_if(report.files.begin(), report.files.end(),
                      [&](const auto& file) { return texts::countsAsFailed(file, report.end); }));
}

int finalStatus(int status)
{
    if (const int signal = stopSignal())
        return statusForSignal(signal);
    return status;
}

int runPlan(const CliOptions& options, const engine::FoundFiles& found,
            const engine::BatchRequest& request, const QByteArray& continuedAfter)
{
    const engine::BatchSession session;
    const engine::Preview& preview = kept().preview = session.plan(request);
    RunFacts facts;
    facts.kind = "plan";
    facts.options = options;
    facts.continuedAfter = continuedAfter;
    facts.listed = static_cast<qsizetype>(request.names.size());
    facts.leftOut = found.leftOut;
    facts.end = endName(preview.report.end);
    facts.message = texts::previewStopMessage(preview);
    facts.summary = texts::previewSummary(preview);
    writeRows(options, facts, [&] { return rowsOf(preview); });
    if (!facts.message.isEmpty())
        say(facts.message);
    else if (!options.quiet && !options.json)
        say(facts.summary);
    return facts.message.isEmpty() ? kStatusDone : kStatusRefused;
}

int runBatch(const CliOptions& options, const engine::FoundFiles& found,
             engine::BatchRequest request, const QByteArray& continuedAfter)
{
    // What deserves a question in the window is refused here without --yes, before the
    // journal starts; a batch the capacity refuses is refused for that first.
    if (const engine::BatchRisks risks = engine::assessRisks(request, platform::homeFolder());
        risks.any() && !options.yes &&
        engine::capacityAccepted(request.start, request.numberCount())) {
        complain(texts::riskRefusal(risks, request));
        return kStatusUsage;
    }
    const engine::BatchSession session;
    engine::PreparedBatch& batch = kept().batch = session.prepare(std::move(request));
    RunFacts facts;
    facts.options = options;
    facts.continuedAfter = continuedAfter;
    facts.listed = static_cast<qsizetype>(batch.request.names.size());
    facts.leftOut = found.leftOut;

    if (batch.state == engine::PreparedBatch::State::NoJournal && !options.noUndo) {
        complain(QCoreApplication::translate("Cli", "Não foi possível preparar o desfazer: %1. "
                                                    "Nenhum arquivo foi tocado; --no-undo faz o "
                                                    "lote mesmo assim.")
                     .arg(texts::errorReason(batch.journalError)));
        return kStatusUsage;
    }

    const bool copy = options.form.copyMode;
    ProgressLine progress(texts::batchProgressTitle(copy), copy, !options.quiet);
    const engine::BatchReport& report = kept().report = session.run(batch, &progress);
    progress.finish();

    facts.end = endName(report.end);
    if (report.end == engine::BatchEnd::CapacityRefused)
        facts.message = texts::capacityMessage();
    else if (report.end == engine::BatchEnd::Overflow)
        facts.message = texts::overflowMessage();
    const std::optional<texts::EndReport> failures = texts::endReport(report, copy);
    facts.failed = failedCount(report);
    writeRows(options, facts, [&] { return rowsOf(report, copy); });
    if (!facts.message.isEmpty())
        say(facts.message);
    reportFailures(failures);
    if (const int signal = stopSignal())
        complain(batchStopLine(signal, report, copy));

    if (report.end == engine::BatchEnd::CapacityRefused || report.end == engine::BatchEnd::Overflow)
        return finalStatus(kStatusRefused);
    return finalStatus(failures ? kStatusSomeFailed : kStatusDone);
}

// The undo question on the terminal; No unless the answer says yes.
bool askUndo(const engine::UndoPlan& plan)
{
    // The letters of yes and no, the default in capitals.
    writeText(stderr, texts::undoQuestion(plan).toUtf8() + ' ' +
                          QCoreApplication::translate("Cli", "[s/N]").toUtf8() + ' ');
    std::string answer;
    char buffer[256];
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
            break; // the end of the input, or a signal: no
        answer.append(buffer, static_cast<size_t>(got));
        if (answer.find('\n') != std::string::npos)
            break;
    }
    if (answer.find('\n') == std::string::npos)
        writeText(stderr, "\n");
    // Yes in Portuguese or English, and in the translation's words.
    const QString text = QString::fromUtf8(answer).trimmed().toLower();
    const QStringList yes =
        QStringList{QStringLiteral("s"), QStringLiteral("sim"), QStringLiteral("y"),
                    QStringLiteral("yes")} +
        QCoreApplication::translate("Cli", "s,sim", "the answers that mean yes, comma-separated")
            .split(u',', Qt::SkipEmptyParts);
    return yes.contains(text);
}

int runUndo(const CliOptions& options)
{
    const engine::BatchSession session;
    engine::UndoRefusal refusal = engine::UndoRefusal::NothingToUndo;
    std::vector<QByteArray> setAside;
    const std::optional<engine::UndoTask> task =
        session.prepareUndo(options.folder, &refusal, &setAside);
    for (const QByteArray& path : setAside)
        complain(texts::journalSetAside(path));
    if (!task) {
        complain(texts::undoRefusal(refusal, session.store().folder()));
        return kStatusUsage;
    }
    if (!options.yes) {
        if (::isatty(STDIN_FILENO) != 1) {
            complain(texts::undoQuestion(task->plan) + u' ' +
                     QCoreApplication::translate(
                         "Cli", "Sem terminal para perguntar: --yes responde sim."));
            return kStatusUsage;
        }
        const bool yes = askUndo(task->plan);
        if (const int signal = stopSignal()) {
            complain(earlyStopLine(signal));
            return finalStatus(kStatusUsage);
        }
        if (!yes) {
            complain(QCoreApplication::translate("Cli", "Nada foi desfeito."));
            return kStatusUsage;
        }
    }

    ProgressLine progress(texts::undoProgressTitle(), false, !options.quiet);
    const engine::UndoReport& report = kept().undo = session.undo(*task, &progress);
    progress.finish();

    const std::optional<texts::EndReport> failures = texts::undoEndReport(report);
    RunFacts facts;
    facts.kind = "undo";
    facts.options = options;
    facts.listed = static_cast<qsizetype>(report.results.size());
    facts.end = stopSignal() ? "cancelled" : "completed";
    facts.failed = static_cast<qsizetype>(
        std::count_if(report.results.begin(), report.results.end(), [](const auto& result) {
            return result.outcome != engine::UndoOutcome::Undone;
        }));
    writeRows(options, facts, [&] { return rowsOf(report); });
    reportFailures(failures);
    if (const int signal = stopSignal())
        complain(undoStopLine(signal, report));
    return finalStatus(failures ? kStatusSomeFailed : kStatusDone);
}

} // namespace

int runCli(const CliOptions& given)
{
    if (given.presetAction != PresetAction::None)
        return runPresetAction(given);
    installStopHandlers();
    if (given.undo)
        return runUndo(given);

    // The list of names is read first: one that cannot be read ends the run at once.
    const std::vector<QByteArray>* listedNames = nullptr;
    if (!given.filesFrom.isEmpty()) {
        int error = 0;
        std::optional<std::vector<QByteArray>> names =
            readNameList(given.filesFrom, given.nulSeparated, error);
        if (const int signal = stopSignal()) {
            complain(earlyStopLine(signal));
            return finalStatus(kStatusUsage);
        }
        if (!names) {
            complain(QCoreApplication::translate("Cli", "Não é possível ler a lista '%1': %2")
                         .arg(platform::nameText(given.filesFrom), texts::errorReason(error)));
            return kStatusUsage;
        }
        listedNames = &(kept().listedNames = std::move(*names));
    }

    // The start that continues the folder's numbering, said before the batch.
    CliOptions options = given;
    QByteArray continuedAfter;
    if (options.form.startMode == engine::StartMode::ContinueFolder) {
        const engine::FolderSeries series = options.form.takeStartFromFolder(options.folder);
        if (series.state == engine::FolderSeries::State::Ended) {
            complain(texts::seriesEndedMessage(series));
            return kStatusRefused;
        }
        continuedAfter = series.highest;
        say(texts::seriesStartNote(series, engine::startTextOrDefault(options.form.startText)));
    }

    std::vector<engine::ListedNameRefusal> refused;
    std::optional<engine::FoundFiles> found = findFiles(options, listedNames, refused);
    if (const int signal = stopSignal(); !found && signal) {
        complain(earlyStopLine(signal));
        return finalStatus(kStatusUsage);
    }
    if (!found) {
        const QString reason = texts::errorReason(errno);
        complain(QCoreApplication::translate("Cli", "Não é possível ler a pasta '%1': %2")
                     .arg(platform::nameText(options.folder), reason));
        return kStatusUsage;
    }
    // A list that names what the batch may not take is refused whole, before anything
    // is touched: numbered without them, every file after would get another number.
    if (!refused.empty()) {
        writeText(stderr, listRefusalText(refused, options.form.effectivePattern()));
        return kStatusUsage;
    }
    if (found->leftOut > 0)
        complain(texts::leftOutNote(found->leftOut));
    // An empty list is no error, but a pattern that matches nothing is most often a typing
    // slip: it is said, so that a batch that did nothing does not pass unseen.
    if (found->positions.empty() && listedNames)
        complain(QCoreApplication::translate("Cli", "A lista de --files-from não nomeia nenhum "
                                                    "arquivo."));
    else if (found->positions.empty())
        complain(QCoreApplication::translate("Cli", "Nenhum arquivo combina com o padrão '%1'.")
                     .arg(options.form.effectivePattern()));
    // The options passed the form's rules as they were read.
    engine::BatchRequest request = *options.form.request(options.folder, *found);
    // The note on the files left out is said once, above; the reports leave it out.
    request.leftOut = 0;
    if (options.dryRun)
        return runPlan(options, *found, kept().request = std::move(request), continuedAfter);
    return runBatch(options, *found, std::move(request), continuedAfter);
}

} // namespace tavrel::cli
