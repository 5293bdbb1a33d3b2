/*
 * Picks the sentence that explains why a form value was refused, by the problem first and then,
 * where the wording depends on it, by the field. The command line's sentences use the "Cli"
 * translation context and the window's use "MainWindow", so the two can be worded and translated
 * apart.
 */
#include "texts/form_refusals.h"

#include <QCoreApplication>

namespace tavrel::texts {
namespace {

using engine::FormField;
using engine::FormProblem;

// The text arrives as a variable, which Qt's extraction tool cannot read. Callers must therefore
// wrap each literal in QT_TRANSLATE_NOOP with the same "Cli" context, or the sentence never
// reaches the translation files and stays Portuguese.
QString cliText(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

// The field's limit, in a sentence of its own for each field (a translation may need to
// word each differently).
QString tooLong(FormField field, int limit)
{
    switch (field) {
    case FormField::Pattern:
        return cliText(QT_TRANSLATE_NOOP("Cli", "O padrão tem no máximo %1 caracteres."))
            .arg(limit);
    case FormField::InitialCode:
        return cliText(QT_TRANSLATE_NOOP("Cli", "O código inicial tem no máximo %1 caracteres."))
            .arg(limit);
    case FormField::Start:
        return cliText(QT_TRANSLATE_NOOP("Cli", "O início tem no máximo %1 caracteres."))
            .arg(limit);
    case FormField::CustomExtension:
        return cliText(QT_TRANSLATE_NOOP("Cli", "A extensão tem no máximo %1 caracteres."))
            .arg(limit);
    // There is no length sentence for this field, so a TooLong refusal for it would give an empty
    // string.
    case FormField::Companions:
        break;
    }
    return {};
}

} // namespace

QString optionRefusal(const engine::FormRefusal& refusal, const QString& value)
{
    switch (refusal.problem) {
    case FormProblem::TooLong:
        return tooLong(refusal.field, refusal.limit);
    case FormProblem::HoldsSlash:
        // Any field other than Pattern gets the initial code's sentence, so a slash rule for
        // another field would need its own branch here.
        return refusal.field == FormField::Pattern
                   ? cliText(QT_TRANSLATE_NOOP("Cli", "O padrão não pode conter \"/\"."))
                   : cliText(QT_TRANSLATE_NOOP(
                         "Cli", "O código inicial não pode conter \"/\": os nomes novos sairiam "
                                "da pasta."));
    // The only refusal that quotes the value; the others ignore it.
    case FormProblem::NotDigits:
        return cliText(QT_TRANSLATE_NOOP("Cli", "O início aceita só algarismos: %1")).arg(value);
    case FormProblem::NeedOwnEndings:
        return cliText(QT_TRANSLATE_NOOP(
            "Cli", "--companions não combina com -e: os arquivos de um grupo só têm nomes "
                   "diferentes com as suas próprias terminações."));
    }
    return {};
}

QString companionsWithCustomExtension()
{
    return QCoreApplication::translate(
        "MainWindow", "Com a extensão customizada, os arquivos de um grupo teriam todos o mesmo "
                      "nome: escolha Original para numerar os companheiros juntos.");
}

QString codeFieldRefusal()
{
    return QCoreApplication::translate(
        "MainWindow", "O código inicial não pode conter \"/\": os nomes novos sairiam da pasta.");
}

} // namespace tavrel::texts
