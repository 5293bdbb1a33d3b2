/*
 * Gives the sentences that tell the user how to order the files by hand and that this order was
 * dropped.
 */
#include "texts/manual_order_texts.h"

#include <QCoreApplication>

namespace tavrel::texts {

QString manualOrderHint()
{
    return QCoreApplication::translate(
        "ManualOrder", "Mova os arquivos em \"Visualizar nomes novos…\": arraste-os, ou use "
                       "Ctrl+↑ e Ctrl+↓ (Ctrl+Home e Ctrl+End até as pontas).");
}

QString manualOrderDropped()
{
    return QCoreApplication::translate(
        "ManualOrder", "A ordem manual foi desfeita: os arquivos mudaram, e a lista voltou à "
                       "ordem que tinha antes.");
}

QString manualOrderDroppedBeforeBatch()
{
    // The shared sentence goes in through %1, so a change to manualOrderDropped() or its
    // translation shows here too. A translation of this text must keep the marker, or the reason
    // is lost.
    return QCoreApplication::translate(
               "ManualOrder", "%1 Nenhum arquivo foi tocado: veja a lista e visualize os nomes "
                              "novos outra vez.")
        .arg(manualOrderDropped());
}

} // namespace tavrel::texts
