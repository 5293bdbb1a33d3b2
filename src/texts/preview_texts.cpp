/*
 * Turns the results of a batch preview into translated Portuguese text. A row's outcome picks one
 * phrase, to which the count of skipped numbers or the reason for keeping the name is added; the
 * summary and the stop message read the whole preview, and the clipboard text reuses the row
 * phrases. Literals are only marked where they stand and are looked up when a function runs, so a
 * text follows the translator installed at that moment. The functions keep no state between calls.
 */
#include "texts/preview_texts.h"

#include "platform/files/file_name.h"
#include "texts/batch_messages.h"
#include "texts/error_reasons.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <QLocale>

namespace tavrel::texts {
namespace {

using engine::PreviewOutcome;

// A text of the context "PreviewTexts", given by QT_TRANSLATE_NOOP so that lupdate finds it.
QString previewText(const char* text)
{
    return QCoreApplication::translate("PreviewTexts", text);
}

// One of two whole templates, for one and for more (or none), with the count as %1.
QString counted(qsizetype n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular: 0 and 2 both take the plural template. Both literals must
    // come marked but untranslated, since the lookup is done here.
    return previewText(n == 1 ? one : many).arg(n);
}

// The templates begin with a space because the result is appended straight to the outcome: with 2
// taken numbers the row reads "renomeado (2 números pulados: nomes ocupados)", with 0 just
// "renomeado".
QString skipped(const engine::PreviewRow& row)
{
    if (row.takenNumbers == 0)
        return {};
    return counted(row.takenNumbers,
                   QT_TRANSLATE_NOOP("PreviewTexts", " (%1 número pulado: nomes ocupados)"),
                   QT_TRANSLATE_NOOP("PreviewTexts", " (%1 números pulados: nomes ocupados)"));
}

// The reason must be the marked source literal, not a translated text: it is looked up here, apart
// from the frame it goes into.
QString kept(const char* why)
{
    return QCoreApplication::translate("PreviewTexts", "mantém o nome: %1").arg(previewText(why));
}

} // namespace

QString groupRowText(qsizetype members)
{
    return counted(members, QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivo com o mesmo número"),
                   QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivos com o mesmo número"));
}

QString previewOutcome(const engine::PreviewRow& row, bool copyMode)
{
    switch (row.outcome) {
    case PreviewOutcome::Renamed:
        return QCoreApplication::translate("PreviewTexts", "renomeado") + skipped(row);
    case PreviewOutcome::Copied:
        return QCoreApplication::translate("PreviewTexts", "copiado") + skipped(row);
    case PreviewOutcome::KeptForFolder:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "o nome novo é de uma pasta"));
    case PreviewOutcome::KeptForLink:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "o nome novo é de um atalho"));
    case PreviewOutcome::KeptForHiddenFile:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "o nome novo é de um arquivo oculto"));
    case PreviewOutcome::KeptForShortName:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "o nome novo, curto, já existe"));
    case PreviewOutcome::KeptForOther:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "o nome novo já existe"));
    case PreviewOutcome::KeptOwnName:
        return kept(QT_TRANSLATE_NOOP("PreviewTexts", "já tem o nome novo"));
    case PreviewOutcome::Failed:
        // In a copy the source keeps its name in any case, so a failure there is worded as not
        // copied; in a rename it means that the old name stays.
        return (copyMode ? QCoreApplication::translate("PreviewTexts", "não é copiado: %1")
                         : QCoreApplication::translate("PreviewTexts", "mantém o nome: %1"))
            .arg(errorReason(row.error));
    // Leaves the switch for the text below it, which also answers for a value that matches no
    // case.
    case PreviewOutcome::NotDone:
        break;
    }
    return QCoreApplication::translate("PreviewTexts", "não processado: o lote para antes");
}

QString previewSummary(const engine::Preview& preview)
{
    const qsizetype done = preview.doneCount();
    // Everything not done counts here, whatever its outcome: 5 rows with 3 done in a rename give
    // "3 arquivos serão renomeados; 2 mantêm o nome."
    const qsizetype others = static_cast<qsizetype>(preview.rows.size()) - done;
    // One whole sentence for each case of the two counts (one, or not one).
    const char* sentence = nullptr;
    // The copy sentences end in a bare "não", which fits any second count, so two are enough. In a
    // rename the verb after %2 must agree with it, which makes four.
    if (preview.copyMode)
        sentence = done == 1
                       ? QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivo será copiado; %2 não.")
                       : QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivos serão copiados; %2 não.");
    else if (done == 1)
        sentence =
            others == 1
                ? QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivo será renomeado; %2 mantém o nome.")
                : QT_TRANSLATE_NOOP("PreviewTexts", "%1 arquivo será renomeado; %2 mantêm o nome.");
    else
        sentence = others == 1
                       ? QT_TRANSLATE_NOOP("PreviewTexts",
                                           "%1 arquivos serão renomeados; %2 mantém o nome.")
                       : QT_TRANSLATE_NOOP("PreviewTexts",
                                           "%1 arquivos serão renomeados; %2 mantêm o nome.");
    QString summary = previewText(sentence).arg(done).arg(others);
    // Files left out are not part of the two counts above, so they get a line of their own.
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
    // An end that is neither of these two gives an empty text, so emptiness tells the caller that
    // there is nothing to show.
    default:
        return {};
    }
}

namespace {

// The whole key of a date: the fraction of a second too, when there is one, in its
// digits without the zeros after the last (a burst's shots differ only there).
QString wallClockText(const platform::WallClock& clock)
{
    QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", clock.year, clock.month,
                                     clock.day, clock.hour, clock.minute, clock.second);
    // A value outside 1 to 999999999 adds no fraction. The lower bound also means that a nonzero
    // digit is there to stop the trimming loop.
    if (clock.nanosecond > 0 && clock.nanosecond < 1000000000) {
        // Nine digits with leading zeros keep each digit in its place: 5000000 becomes "005000000"
        // and then ".005", while 120000000 becomes ".12".
        QString fraction = QString::asprintf("%09d", clock.nanosecond);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    return text;
}

} // namespace

QString orderKeyText(const engine::OrderFacts& facts, engine::FileOrder order)
{
    switch (order) {
    case engine::FileOrder::DateTaken:
        // Where the date comes from: the photo's metadata, or its modification time
        // standing in for a missing one.
        return wallClockText(facts.taken) +
               (facts.takenStandIn
                    ? QCoreApplication::translate("PreviewTexts", " (data de modificação)")
                    : QCoreApplication::translate("PreviewTexts", " (data da foto)"));
    case engine::FileOrder::Modified:
        return wallClockText(
            platform::localWallClock(facts.modifiedSeconds, facts.modifiedNanoseconds));
    case engine::FileOrder::Size:
        return QCoreApplication::translate("PreviewTexts", "%1 bytes")
            .arg(textLocale().toString(facts.size));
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
        // The pointers are followed unchecked, so none may be null. Rows come out in the order
        // given, each ending in a newline, the last one too; no rows give an empty text.
        text += platform::nameText(row->currentName) + u'\t' + platform::nameText(row->newName) +
                u'\t' + previewOutcome(*row, copyMode) + u'\n';
    }
    return text;
}

} // namespace tavrel::texts
