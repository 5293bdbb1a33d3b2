/*
 * Builds the sentences shown before, during and after a batch and its undo. Each text is looked up
 * under the "BatchMessages" context and then filled in: error numbers go through errorReason(),
 * raw file names through platform::nameText(), and the left-out counts through textLocale(). The
 * functions keep no state, but the lookup uses the translators installed at the time of the call,
 * so a text made before installTranslations() stays in Portuguese.
 */
#include "texts/batch_messages.h"

#include "engine/folder_listing.h"
#include "platform/files/file_name.h"
#include "texts/error_reasons.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <QLocale>

namespace tavrel::texts {

QString capacityMessage()
{
    return QCoreApplication::translate(
        "BatchMessages", "Não há espaço numérico no código para a conversão.\n"
                         "Aumente o número de casas do contador para que eu possa renomear "
                         "os arquivos.");
}

QString overflowMessage()
{
    return QCoreApplication::translate(
        "BatchMessages", "Erro nos códigos dos arquivos.\nEscolha nova faixa para renomeação.");
}

// The error is put into words by errorReason(), so it may be an errno value or the journal store's
// own code, which has a case there too.
QString journalQuestion(int error)
{
    return QCoreApplication::translate(
               "BatchMessages", "Não foi possível preparar o desfazer: %1. Continuar mesmo assim?")
        .arg(errorReason(error));
}

QString undoQuestion(const engine::UndoPlan& plan)
{
    const QString count = QString::number(plan.steps.size());
    // The outer parentheses matter: arg() must fill whichever sentence the mode picked. Without
    // them it would bind to the rename sentence alone, and the copy question would show a bare %1.
    return (plan.copyMode ? QCoreApplication::translate(
                                "BatchMessages",
                                "Desfazer o último lote nesta pasta? %1 cópias são apagadas.")
                          : QCoreApplication::translate("BatchMessages",
                                                        "Desfazer o último lote nesta pasta? %1 "
                                                        "arquivos voltam ao nome antigo."))
        .arg(count);
}

QString noBatchToUndo()
{
    return QCoreApplication::translate("BatchMessages", "Não há lote para desfazer nesta pasta.");
}

QString journalSetAside(const QByteArray& path)
{
    return QCoreApplication::translate("BatchMessages",
                                       "Um registro do desfazer desta pasta não pode ser usado "
                                       "e foi guardado à parte, como %1.")
        .arg(platform::nameText(path));
}

QString untrustedStore(const QByteArray& folder)
{
    return QCoreApplication::translate("BatchMessages",
                                       "Nada foi desfeito: a pasta dos registros do desfazer "
                                       "(%1) pertence a outro usuário, ou outros podem gravar "
                                       "nela.")
        .arg(platform::nameText(folder));
}

// The store folder is read only for UntrustedStore, so what is passed for the other refusals has
// no effect.
QString undoRefusal(engine::UndoRefusal refusal, const QByteArray& storeFolder)
{
    switch (refusal) {
    case engine::UndoRefusal::BatchRunning:
        return batchStillRunning();
    case engine::UndoRefusal::UntrustedStore:
        return untrustedStore(storeFolder);
    case engine::UndoRefusal::NothingToUndo:
        // NothingToUndo shares the return after the switch, which also gives a value outside the
        // enum a sentence instead of an empty message.
        break;
    }
    return noBatchToUndo();
}

QString batchStillRunning()
{
    return QCoreApplication::translate("BatchMessages",
                                       "Um lote ainda está em andamento nesta pasta. Nada foi "
                                       "desfeito; tente de novo quando ele terminar.");
}

QString batchProgressTitle(bool copyMode)
{
    return copyMode ? QCoreApplication::translate("BatchMessages", "Copiando arquivos…")
                    : QCoreApplication::translate("BatchMessages", "Renomeando arquivos…");
}

QString undoProgressTitle()
{
    return QCoreApplication::translate("BatchMessages", "Desfazendo o último lote…");
}

QString factsProgressTitle(bool withDates)
{
    return withDates ? QCoreApplication::translate("BatchMessages", "Lendo as datas das fotos…")
                     : QCoreApplication::translate("BatchMessages", "Lendo os dados dos arquivos…");
}

QString leftOutNote(qsizetype leftOut)
{
    // The digits are grouped as the texts' language writes them, as in the capacity
    // "32.767".
    const QLocale locale = textLocale();
    // Only exactly 1 takes the singular sentence. Both sentences take the count as %1 and the
    // capacity as %2: 12345 files left out read "12.345 arquivos" in Brazilian Portuguese. A count
    // of 0 would still give a plural sentence, so the caller must ask only when files were left
    // out, as endReport() does.
    return (leftOut == 1
                ? QCoreApplication::translate("BatchMessages",
                                              "%1 arquivo que combina com o padrão ficou de "
                                              "fora da lista: ela guarda no máximo %2.")
                : QCoreApplication::translate("BatchMessages",
                                              "%1 arquivos que combinam com o padrão ficaram "
                                              "de fora da lista: ela guarda no máximo %2."))
        .arg(locale.toString(leftOut), locale.toString(engine::kListCapacity));
}

} // namespace tavrel::texts
