#include "texts/batch_messages.h"

#include "engine/matching_files.h"
#include "texts/error_reasons.h"

#include <QLocale>

namespace tavrel::texts {

QString capacityMessage()
{
    return QStringLiteral("Não há espaço numérico no código para a conversão.\n"
                          "Aumente o número de casas do contador para que eu possa renomear "
                          "os arquivos.");
}

QString overflowMessage()
{
    return QStringLiteral("Erro nos códigos dos arquivos.\nEscolha nova faixa para renomeação.");
}

QString journalQuestion(int error)
{
    return QStringLiteral("Não foi possível preparar o desfazer: ") + errorReason(error) +
           QStringLiteral(". Continuar mesmo assim?");
}

QString undoQuestion(const engine::UndoPlan& plan)
{
    const QString count = QString::number(plan.steps.size());
    return QStringLiteral("Desfazer o último lote nesta pasta? ") + count +
           (plan.copyMode ? QStringLiteral(" cópias são apagadas.")
                          : QStringLiteral(" arquivos voltam ao nome antigo."));
}

QString noBatchToUndo()
{
    return QStringLiteral("Não há lote para desfazer nesta pasta.");
}

QString batchStillRunning()
{
    return QStringLiteral("Um lote ainda está em andamento nesta pasta. Nada foi desfeito; "
                          "tente de novo quando ele terminar.");
}

QString batchProgressTitle(bool copyMode)
{
    return copyMode ? QStringLiteral("Copiando arquivos…") : QStringLiteral("Renomeando arquivos…");
}

QString undoProgressTitle()
{
    return QStringLiteral("Desfazendo o último lote…");
}

QString factsProgressTitle(bool withDates)
{
    return withDates ? QStringLiteral("Lendo as datas das fotos…")
                     : QStringLiteral("Lendo os dados dos arquivos…");
}

QString leftOutNote(qsizetype leftOut)
{
    // The digits are grouped as Portuguese writes them, as in the capacity "32.767".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(leftOut) +
           (leftOut == 1 ? QStringLiteral(" arquivo que combina com o padrão ficou de fora da "
                                          "lista: ela guarda no máximo ")
                         : QStringLiteral(" arquivos que combinam com o padrão ficaram de fora "
                                          "da lista: ela guarda no máximo ")) +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(engine::kListCapacity) + u'.';
}

} // namespace tavrel::texts
