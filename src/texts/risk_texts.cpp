/*
 * Builds the sentences that tell the user why a batch needs confirming. One description is made
 * from the risks and the request: first the folder, if it is the home or a system one, then the
 * hidden files. The question and the refusal each add their own ending to that same description,
 * so both front ends explain a batch in the same words.
 */
#include "texts/risk_texts.h"

#include "platform/files/file_name.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <QStringList>

namespace tavrel::texts {
namespace {

// How many names a question shows before "…".
constexpr size_t kNamesShown = 3;

QString text(const char* source)
{
    return QCoreApplication::translate("RiskTexts", source);
}

// Three names are listed in full as "a, b, c"; a fourth only adds the ellipsis, giving "a, b, c,
// …". An empty list gives an empty text.
QString firstNames(const std::vector<QByteArray>& names)
{
    QStringList shown;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        shown << platform::nameText(names[i]);
    QString joined = shown.join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        joined += QStringLiteral(", …");
    return joined;
}

QString count(size_t n)
{
    // The cast selects one definite overload of toString, whatever type size_t is on the platform.
    return textLocale().toString(qulonglong(n));
}

} // namespace

QString riskDescription(const engine::BatchRisks& risks, const engine::BatchRequest& request)
{
    QStringList sentences;
    const size_t files = request.names.size();
    const QString folder = platform::nameText(request.folder);
    // The count covers the whole request, not only the hidden files. The three values go into one
    // arg() call, which replaces all markers in a single pass: a folder or file name that itself
    // contains "%3" is left as it is.
    if (risks.place == engine::BatchPlace::HomeFolder)
        sentences << (files == 1 ? text(QT_TRANSLATE_NOOP("RiskTexts",
                                                          "Este lote renomeia %1 arquivo da sua "
                                                          "pasta pessoal, %2: %3."))
                                 : text(QT_TRANSLATE_NOOP("RiskTexts",
                                                          "Este lote renomeia %1 arquivos da sua "
                                                          "pasta pessoal, %2: %3.")))
                         .arg(count(files), folder, firstNames(request.names));
    else if (risks.place == engine::BatchPlace::SystemFolder)
        sentences << (files == 1 ? text(QT_TRANSLATE_NOOP("RiskTexts",
                                                          "Este lote renomeia %1 arquivo de uma "
                                                          "pasta do sistema, %2: %3."))
                                 : text(QT_TRANSLATE_NOOP("RiskTexts",
                                                          "Este lote renomeia %1 arquivos de uma "
                                                          "pasta do sistema, %2: %3.")))
                         .arg(count(files), folder, firstNames(request.names));
    // Hidden names are reported for any place, so a batch in the home folder can get both
    // sentences. "Entre eles" needs the files of the sentence before it, hence the fuller wording
    // when there is none.
    const size_t hidden = risks.hiddenNames.size();
    if (hidden > 0) {
        // Alone, or after the sentence on the folder.
        const char* sentence = nullptr;
        if (sentences.isEmpty())
            sentence =
                hidden == 1
                    ? QT_TRANSLATE_NOOP("RiskTexts", "Este lote renomeia %1 arquivo oculto (de "
                                                     "nome começado por \".\", em geral as "
                                                     "configurações de um programa): %2.")
                    : QT_TRANSLATE_NOOP("RiskTexts", "Este lote renomeia %1 arquivos ocultos (de "
                                                     "nome começado por \".\", em geral as "
                                                     "configurações de um programa): %2.");
        else
            sentence = hidden == 1
                           ? QT_TRANSLATE_NOOP("RiskTexts", "Entre eles, %1 arquivo oculto: %2.")
                           : QT_TRANSLATE_NOOP("RiskTexts", "Entre eles, %1 arquivos ocultos: %2.");
        sentences << text(sentence).arg(count(hidden), firstNames(risks.hiddenNames));
    }
    // Empty when the place is neither of the two above and no name is hidden.
    return sentences.join(u' ');
}

QString riskQuestion(const engine::BatchRisks& risks, const engine::BatchRequest& request)
{
    return riskDescription(risks, request) + u' ' +
           text(QT_TRANSLATE_NOOP("RiskTexts", "Renomear mesmo assim?"));
}

QString riskRefusal(const engine::BatchRisks& risks, const engine::BatchRequest& request)
{
    return riskDescription(risks, request) + u' ' +
           text(QT_TRANSLATE_NOOP("RiskTexts",
                                  "Nenhum arquivo foi tocado; --yes faz o lote mesmo assim."));
}

} // namespace tavrel::texts
