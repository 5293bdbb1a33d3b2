#include "texts/batch_messages.h"

#include "texts/error_reasons.h"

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

} // namespace tavrel::texts
