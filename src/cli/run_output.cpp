/*
 * Turns the result of a plan, a batch or an undo into one common list of rows, and writes that
 * list as tab-separated text or as one compact JSON object. A plan's rows are converted directly;
 * a batch's files are first recast as preview rows, so that both get their outcome words and texts
 * from the same code. An undo fills its rows by itself, because its outcomes differ and its names
 * run the other way. The two writers work from the finished rows, with the run's facts added for
 * the JSON, and nothing here keeps state between calls.
 */
#include "cli/run_output.h"

#include "cli/name_quoting.h"
#include "platform/files/file_name.h"
#include "texts/end_reports.h"
#include "texts/preview_texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrel::cli {
namespace {

using engine::PreviewOutcome;

const char* outcomeName(PreviewOutcome outcome)
{
    // These words go into the JSON unchanged. KeptForOther and KeptOwnName have no case of their
    // own and come out as "kept", and so would an outcome added later without a case.
    switch (outcome) {
    case PreviewOutcome::Renamed:
        return "renamed";
    case PreviewOutcome::Copied:
        return "copied";
    case PreviewOutcome::Failed:
        return "failed";
    case PreviewOutcome::NotDone:
        return "notDone";
    default:
        return "kept";
    }
}

// A batch's file as the preview would have shown it. The batch does not say what held
// a kept file's new name: the preview's general words for it are used.
engine::PreviewRow previewRowOf(const engine::FileReport& file)
{
    engine::PreviewRow row;
    row.currentName = file.oldName;
    row.error = file.error;
    row.takenNumbers = file.takenNumbers;
    row.groupName = file.groupName;
    // A kept or not-done file is given no newName here; the row's empty name then becomes null in
    // the JSON.
    switch (file.outcome) {
    case engine::FileOutcome::Renamed:
        row.outcome = PreviewOutcome::Renamed;
        row.newName = file.newName;
        break;
    case engine::FileOutcome::Copied:
        row.outcome = PreviewOutcome::Copied;
        row.newName = file.newName;
        break;
    case engine::FileOutcome::KeptName:
        row.outcome = PreviewOutcome::KeptForOther;
        break;
    case engine::FileOutcome::AlreadyNamed:
        row.outcome = PreviewOutcome::KeptOwnName;
        break;
    case engine::FileOutcome::Failed:
        row.outcome = PreviewOutcome::Failed;
        row.newName = file.newName;
        break;
    case engine::FileOutcome::NotDone:
        row.outcome = PreviewOutcome::NotDone;
        break;
    }
    return row;
}

OutputRow outputRow(const engine::PreviewRow& row, bool copyMode)
{
    OutputRow out;
    out.oldName = row.currentName;
    out.newName = row.newName;
    out.outcome = outcomeName(row.outcome);
    out.text = texts::previewOutcome(row, copyMode);
    // For a kept, failed or not-done file the text is itself the reason. A renamed or copied file
    // leaves the reason empty, which the JSON shows as null.
    if (row.outcome != PreviewOutcome::Renamed && row.outcome != PreviewOutcome::Copied)
        out.reason = out.text;
    out.takenNumbers = row.takenNumbers;
    out.group = row.groupName;
    return out;
}

// A name as JSON text; one that is not valid UTF-8 also by its exact bytes.
void putName(QJsonObject& object, const QString& key, const QByteArray& name)
{
    object.insert(key, platform::nameText(name));
    // The second key, "oldNameBase64" for example, lets a reader recover the exact bytes. When it
    // is absent, the name was valid UTF-8 and the plain key is enough.
    if (!isValidUtf8(name))
        object.insert(key + QStringLiteral("Base64"), QString::fromLatin1(name.toBase64()));
}

QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

const char* endName(engine::BatchEnd end)
{
    switch (end) {
    case engine::BatchEnd::Completed:
        return "completed";
    case engine::BatchEnd::CapacityRefused:
        return "capacityRefused";
    case engine::BatchEnd::Overflow:
        return "overflow";
    case engine::BatchEnd::Cancelled:
        return "cancelled";
    case engine::BatchEnd::LookupFailed:
        return "lookupFailed";
    case engine::BatchEnd::JournalFailed:
        return "journalFailed";
    }
    // Reached only by a value that has no case above.
    return "completed";
}

std::vector<OutputRow> rowsOf(const engine::Preview& preview)
{
    std::vector<OutputRow> rows;
    rows.reserve(preview.rows.size());
    for (const engine::PreviewRow& row : preview.rows)
        rows.push_back(outputRow(row, preview.copyMode));
    return rows;
}

std::vector<OutputRow> rowsOf(const engine::BatchReport& report, bool copyMode)
{
    std::vector<OutputRow> rows;
    rows.reserve(report.files.size());
    for (const engine::FileReport& file : report.files) {
        OutputRow row = outputRow(previewRowOf(file), copyMode);
        // outputRow has already set the preview's general text as the reason. For these two
        // outcomes it is replaced by one that also depends on how the batch ended; row.text stays
        // as it was.
        if (file.outcome == engine::FileOutcome::Failed ||
            file.outcome == engine::FileOutcome::NotDone)
            row.reason = texts::failureReason(file, report.end);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<OutputRow> rowsOf(const engine::UndoReport& report)
{
    std::vector<OutputRow> rows;
    rows.reserve(report.results.size());
    for (const engine::UndoResult& result : report.results) {
        OutputRow row;
        // An undo goes from the batch's new name back to the old one.
        row.oldName = result.step.newName;
        row.newName = result.step.oldName;
        switch (result.outcome) {
        case engine::UndoOutcome::Undone:
            row.outcome = "undone";
            row.text = report.copyMode
                           ? QCoreApplication::translate("Cli", "cópia apagada")
                           : QCoreApplication::translate("Cli", "voltou ao nome antigo");
            break;
        case engine::UndoOutcome::NotDone:
            row.outcome = "notDone";
            break;
        // Every outcome but Undone and NotDone counts as failed.
        default:
            row.outcome = "failed";
            break;
        }
        // The reason serves as the text too, because the two writers read different fields:
        // plainRows prints text, while jsonDocument writes reason and never text.
        if (result.outcome != engine::UndoOutcome::Undone) {
            row.reason = texts::undoFailureReason(result);
            row.text = row.reason;
        }
        if (report.copyMode)
            row.newName.clear(); // a copy is removed, not renamed back
        rows.push_back(std::move(row));
    }
    return rows;
}

QByteArray plainRows(const std::vector<OutputRow>& rows)
{
    QByteArray out;
    // 48 bytes a row is only a first size to save reallocations; longer rows make the array grow.
    out.reserve(static_cast<qsizetype>(rows.size()) * 48);
    // Both tabs are written even for a row without a new name, so the text stays in the third
    // column.
    for (const OutputRow& row : rows) {
        out += quotedName(row.oldName);
        out += '\t';
        out += quotedName(row.newName);
        out += '\t';
        out += row.text.toUtf8();
        out += '\n';
    }
    return out;
}

void putForm(QJsonObject& object, const engine::BatchForm& form)
{
    // The pattern and the start are written as they take effect, not as typed: the pattern
    // trimmed, and an empty start replaced by the default.
    object.insert(QStringLiteral("pattern"), form.effectivePattern());
    object.insert(QStringLiteral("code"), form.initialCode);
    object.insert(QStringLiteral("start"), engine::startTextOrDefault(form.startText));
    // Null means that no custom extension was chosen, which keeps that case apart from a chosen
    // extension with an empty text.
    object.insert(QStringLiteral("extension"),
                  form.customExtensionChosen ? QJsonValue(form.customExtension) : QJsonValue());
    object.insert(QStringLiteral("copy"), form.copyMode);
    object.insert(QStringLiteral("order"), engine::orderWord(form.order.order));
    object.insert(QStringLiteral("reverse"), form.order.reversed);
    object.insert(QStringLiteral("companions"), form.companions);
}

QByteArray jsonDocument(const RunFacts& facts, const std::vector<OutputRow>& rows)
{
    const CliOptions& o = facts.options;
    QJsonObject request;
    putName(request, QStringLiteral("folder"), o.folder);
    // An undo's request holds the folder alone, without the form's fields. The view makes this a
    // comparison of the text; two plain char pointers would be compared by address.
    if (QByteArrayView(facts.kind) != "undo") {
        const engine::BatchForm& form = o.form;
        putForm(request, form);
        // A list of names gives the order itself: no order of the table is in force.
        if (!o.filesFrom.isEmpty()) {
            // Inserting under a key that exists replaces its value, so this has to come after
            // putForm, which has already written an order word there.
            request.insert(QStringLiteral("order"), QJsonValue());
            putName(request, QStringLiteral("filesFrom"), o.filesFrom);
        }
        request.insert(QStringLiteral("preset"), textOrNull(o.preset));
        if (form.startMode == engine::StartMode::ContinueFolder) {
            // Which start the folder's numbering gave: after its highest name, or none.
            request.insert(QStringLiteral("continue"), true);
            if (facts.continuedAfter.isEmpty())
                request.insert(QStringLiteral("continuedAfter"), QJsonValue());
            else
                putName(request, QStringLiteral("continuedAfter"), facts.continuedAfter);
        }
    }

    QJsonArray files;
    for (const OutputRow& row : rows) {
        QJsonObject file;
        putName(file, QStringLiteral("oldName"), row.oldName);
        if (row.newName.isEmpty())
            file.insert(QStringLiteral("newName"), QJsonValue());
        else
            putName(file, QStringLiteral("newName"), row.newName);
        file.insert(QStringLiteral("outcome"), QString::fromLatin1(row.outcome));
        file.insert(QStringLiteral("reason"), textOrNull(row.reason));
        // This key and "group" are left out when they have nothing to tell, unlike newName and
        // reason, which are present in each file's object and may be null.
        if (row.takenNumbers > 0)
            file.insert(QStringLiteral("takenNumbers"), row.takenNumbers);
        if (!row.group.isEmpty())
            putName(file, QStringLiteral("group"), row.group);
        files.append(file);
    }

    QJsonObject top;
    top.insert(QStringLiteral("kind"), QString::fromLatin1(facts.kind));
    top.insert(QStringLiteral("request"), request);
    top.insert(QStringLiteral("end"), QString::fromLatin1(facts.end));
    top.insert(QStringLiteral("message"), textOrNull(facts.message));
    if (!facts.summary.isEmpty())
        top.insert(QStringLiteral("summary"), facts.summary);
    // The casts pick one QJsonValue constructor: where qsizetype is long and qint64 is long long,
    // the plain value would be ambiguous.
    top.insert(QStringLiteral("listed"), static_cast<qint64>(facts.listed));
    top.insert(QStringLiteral("leftOut"), static_cast<qint64>(facts.leftOut));
    top.insert(QStringLiteral("failed"), static_cast<qint64>(facts.failed));
    top.insert(QStringLiteral("files"), files);
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show in the
    // output. The compact form has no line breaks of its own, so the whole document is one line
    // ended by the newline.
    return QJsonDocument(top).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace tavrel::cli
