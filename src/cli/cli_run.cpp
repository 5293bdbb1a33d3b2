#include "cli/cli_run.h"

#include "cli/list_order.h"
#include "cli/progress_line.h"
#include "cli/run_output.h"
#include "cli/stop_signals.h"
#include "engine/batch_session.h"
#include "engine/matching_files.h"
#include "platform/files/file_name.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"
#include "texts/error_reasons.h"
#include "texts/preview_texts.h"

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

void write(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
}

void say(const QString& text)
{
    write(stderr, text.toUtf8() + '\n');
}

void complain(const QString& text)
{
    write(stderr, kPrefix + text.toUtf8() + '\n');
}

// What a run holds until the process ends. It is kept, not freed: the process ends right
// after, and its memory goes with it, without 32,767 names freed one by one.
struct RunMemory {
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

// The end report's count line, then every "name: reason" line, not only the first few.
void reportFailures(const std::optional<texts::EndReport>& report)
{
    if (!report)
        return;
    say(report->text.section(u'\n', 0, 0));
    say(report->details);
}

// The found-files list as the window makes it, with the note for the files beyond its
// capacity.
struct FoundFiles {
    std::vector<QByteArray> names;
    std::vector<quint64> inodes; // as the folder's read gave them
    qsizetype leftOut = 0;
};

// Nothing when the folder cannot be read (errno says why) or a stop signal came while
// the facts an order needs were read.
std::optional<FoundFiles> findFiles(const CliOptions& options)
{
    const std::shared_ptr<engine::FolderListing>& listing = kept().listing =
        engine::FolderListing::read(options.folder);
    if (!listing)
        return std::nullopt;
    const engine::FilePattern pattern(options.pattern);
    const engine::OrderChoice choice{engine::orderFromWord(options.order), options.reverse};
    size_t matched = 0;
    const std::optional<std::vector<quint32>> positions =
        orderedFiles(*listing, pattern, choice, options.quiet, &matched);
    if (!positions)
        return std::nullopt;
    FoundFiles found;
    found.leftOut = static_cast<qsizetype>(matched - positions->size());
    found.names.reserve(positions->size());
    found.inodes.reserve(positions->size());
    for (const quint32 position : *positions) {
        found.names.push_back(listing->file(position).name.bytes);
        found.inodes.push_back(listing->fileInode(position));
    }
    return found;
}

engine::BatchRequest requestOf(const CliOptions& options, FoundFiles& found)
{
    engine::BatchRequest request;
    request.startText = options.start;
    request.initialCode = options.code;
    request.customExtensionChosen = options.customExtension;
    request.customExtension = options.extension;
    request.copyMode = options.copy;
    request.folder = options.folder;
    request.names = std::move(found.names);
    request.inodes = std::move(found.inodes);
    return request;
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
        write(stdout, jsonDocument(facts, rows));
    else
        write(stdout, plainRows(rows));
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

int runPlan(const CliOptions& options, const FoundFiles& found, const engine::BatchRequest& request)
{
    const engine::BatchSession session;
    const engine::Preview& preview = kept().preview = session.plan(request);
    RunFacts facts;
    facts.kind = "plan";
    facts.options = options;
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

int runBatch(const CliOptions& options, const FoundFiles& found, engine::BatchRequest request)
{
    const engine::BatchSession session;
    engine::PreparedBatch& batch = kept().batch = session.prepare(std::move(request));
    RunFacts facts;
    facts.options = options;
    facts.options.start = batch.request.startText;
    facts.listed = static_cast<qsizetype>(batch.request.names.size());
    facts.leftOut = found.leftOut;

    if (batch.state == engine::PreparedBatch::State::NoJournal && !options.noUndo) {
        complain(QCoreApplication::translate("Cli", "Não foi possível preparar o desfazer: %1. "
                                                    "Nenhum arquivo foi tocado; --no-undo faz o "
                                                    "lote mesmo assim.")
                     .arg(texts::errorReason(batch.journalError)));
        return kStatusUsage;
    }

    ProgressLine progress(texts::batchProgressTitle(options.copy), options.copy, !options.quiet);
    const engine::BatchReport& report = kept().report = session.run(batch, &progress);
    progress.finish();

    facts.end = endName(report.end);
    if (report.end == engine::BatchEnd::CapacityRefused)
        facts.message = texts::capacityMessage();
    else if (report.end == engine::BatchEnd::Overflow)
        facts.message = texts::overflowMessage();
    const std::optional<texts::EndReport> failures = texts::endReport(report, options.copy);
    facts.failed = failedCount(report);
    writeRows(options, facts, [&] { return rowsOf(report, options.copy); });
    if (!facts.message.isEmpty())
        say(facts.message);
    reportFailures(failures);

    if (report.end == engine::BatchEnd::CapacityRefused || report.end == engine::BatchEnd::Overflow)
        return finalStatus(kStatusRefused);
    return finalStatus(failures ? kStatusSomeFailed : kStatusDone);
}

// The undo question on the terminal; No unless the answer says yes.
bool askUndo(const engine::UndoPlan& plan)
{
    // The letters of yes and no, the default in capitals.
    write(stderr, texts::undoQuestion(plan).toUtf8() + ' ' +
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
        write(stderr, "\n");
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
    const std::optional<engine::UndoTask> task = session.prepareUndo(options.folder);
    if (!task) {
        complain(texts::noBatchToUndo());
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
        if (stopSignal())
            return finalStatus(kStatusUsage);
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
    return finalStatus(failures ? kStatusSomeFailed : kStatusDone);
}

} // namespace

int runCli(const CliOptions& options)
{
    installStopHandlers();
    if (options.undo)
        return runUndo(options);

    std::optional<FoundFiles> found = findFiles(options);
    if (!found && stopSignal())
        return finalStatus(kStatusUsage);
    if (!found) {
        const QString reason = texts::errorReason(errno);
        complain(QCoreApplication::translate("Cli", "Não é possível ler a pasta '%1': %2")
                     .arg(platform::nameText(options.folder), reason));
        return kStatusUsage;
    }
    if (found->leftOut > 0)
        complain(texts::leftOutNote(found->leftOut));
    engine::BatchRequest request = requestOf(options, *found);
    if (options.dryRun)
        return runPlan(options, *found, kept().request = std::move(request));
    return runBatch(options, *found, std::move(request));
}

} // namespace tavrel::cli
