#include "texts/preview_texts.h"

#include "platform/files/file_name.h"
#include "texts/batch_messages.h"
#include "texts/error_reasons.h"

#include <QLocale>

namespace tavrel::texts {
namespace {

using engine::PreviewOutcome;

QString plural(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

QString skipped(const engine::PreviewRow& row)
{
    if (row.takenNumbers == 0)
        return {};
    return QStringLiteral(" (") + plural(row.takenNumbers, "número pulado", "números pulados") +
           QStringLiteral(": nomes ocupados)");
}

} // namespace

QString previewOutcome(const engine::PreviewRow& row, bool copyMode)
{
    const QString kept = QStringLiteral("mantém o nome: ");
    switch (row.outcome) {
    case PreviewOutcome::Renamed:
        return QStringLiteral("renomeado") + skipped(row);
    case PreviewOutcome::Copied:
        return QStringLiteral("copiado") + skipped(row);
    case PreviewOutcome::KeptForFolder:
        return kept + QStringLiteral("o nome novo é de uma pasta");
    case PreviewOutcome::KeptForLink:
        return kept + QStringLiteral("o nome novo é de um atalho");
    case PreviewOutcome::KeptForHiddenFile:
        return kept + QStringLiteral("o nome novo é de um arquivo oculto");
    case PreviewOutcome::KeptForShortName:
        return kept + QStringLiteral("o nome novo, curto, já existe");
    case PreviewOutcome::KeptForOther:
        return kept + QStringLiteral("o nome novo já existe");
    case PreviewOutcome::Failed:
        return (copyMode ? QStringLiteral("não é copiado: ") : kept) + errorReason(row.error);
    case PreviewOutcome::NotDone:
        break;
    }
    return QStringLiteral("não processado: o lote para antes");
}

QString previewSummary(const engine::Preview& preview)
{
    const qsizetype done = preview.doneCount();
    const qsizetype others = static_cast<qsizetype>(preview.rows.size()) - done;
    QString summary = preview.copyMode
                          ? plural(done, "arquivo será copiado", "arquivos serão copiados") +
                                QStringLiteral("; ") + plural(others, "não", "não")
                          : plural(done, "arquivo será renomeado", "arquivos serão renomeados") +
                                QStringLiteral("; ") +
                                plural(others, "mantém o nome", "mantêm o nome");
    summary += u'.';
    if (preview.report.leftOut > 0)
        summary += u'\n' + leftOutNote(preview.report.leftOut);
    return summary;
}

QString previewStopMessage(const engine::Preview& preview)
{
    switch (preview.report.end) {
    case engine::BatchEnd::CapacityRefused:
        return capacityMessage();
    case engine::BatchEnd::Overflow:
        return overflowMessage();
    default:
        return {};
    }
}

namespace {

QString wallClockText(const platform::WallClock& clock)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", clock.year, clock.month, clock.day,
                             clock.hour, clock.minute, clock.second);
}

} // namespace

QString orderKeyText(const engine::OrderFacts& facts, engine::FileOrder order)
{
    switch (order) {
    case engine::FileOrder::DateTaken:
        return wallClockText(facts.taken) +
               (facts.takenStandIn ? QStringLiteral(" (data de modificação)") : QString());
    case engine::FileOrder::Modified:
        return wallClockText(
            platform::localWallClock(facts.modifiedSeconds, facts.modifiedNanoseconds));
    case engine::FileOrder::Size:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(facts.size) +
               QStringLiteral(" bytes");
    case engine::FileOrder::Alphabetical:
    case engine::FileOrder::Natural:
        break;
    }
    return {};
}

QString previewRowsAsText(const std::vector<const engine::PreviewRow*>& rows, bool copyMode)
{
    QString text;
    for (const engine::PreviewRow* row : rows) {
        text += platform::nameText(row->currentName) + u'\t' + platform::nameText(row->newName) +
                u'\t' + previewOutcome(*row, copyMode) + u'\n';
    }
    return text;
}

} // namespace tavrel::texts
