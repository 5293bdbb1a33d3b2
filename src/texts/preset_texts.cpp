/*
 * Words what concerns saved presets: the names of their fields, the warning about values that
 * could not be used, and the refusal of a preset name. The warning takes its field names from
 * presetFieldName(), so both show a field under the same label.
 */
#include "texts/preset_texts.h"

#include <QCoreApplication>
#include <QStringList>

namespace tavrel::texts {
namespace {

// Looks up a text held in a variable; the literal must be marked with QT_TRANSLATE_NOOP and this
// same context where it is written, so that Qt's tools can extract it.
QString presetText(const char* text)
{
    return QCoreApplication::translate("PresetTexts", text);
}

} // namespace

QString presetFieldName(engine::PresetField field)
{
    using engine::PresetField;
    // Without a default, a field that has no case falls to the empty string below and would leave
    // a gap in the damaged-value message.
    switch (field) {
    case PresetField::Pattern:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Tipo de arquivo"));
    case PresetField::InitialCode:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Código inicial"));
    case PresetField::Start:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Começar a numerar"));
    case PresetField::Extension:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Extensão"));
    case PresetField::CustomExtension:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Extensão customizada"));
    case PresetField::CopyMode:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Crie cópias"));
    case PresetField::Order:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Ordem dos números"));
    case PresetField::Reversed:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Ordem inversa"));
    case PresetField::Companions:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "Arquivos companheiros"));
    }
    return {};
}

QString damagedValuesMessage(const engine::Preset& preset)
{
    QStringList lines;
    // Makes one line per damaged value; a preset without any gives an empty string. The three
    // values go into a single arg() call because the name and the damaged text are free text: a
    // preset called "a%2" would otherwise have the field's name put inside its own.
    for (const engine::DamagedValue& damaged : preset.damaged)
        lines << presetText(QT_TRANSLATE_NOOP("PresetTexts",
                                              "A predefinição \"%1\" guarda um valor danificado "
                                              "em %2 (\"%3\"): vale o padrão do campo."))
                     .arg(preset.name, presetFieldName(damaged.field), damaged.text);
    return lines.join(u'\n');
}

QString presetNameRefusal(engine::PresetNameProblem problem)
{
    switch (problem) {
    case engine::PresetNameProblem::Empty:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts", "O nome da predefinição está vazio."));
    case engine::PresetNameProblem::TooLong:
        // The limit is read from the engine's constant, so the sentence follows when the limit
        // changes.
        return presetText(QT_TRANSLATE_NOOP("PresetTexts",
                                            "O nome de uma predefinição tem no máximo %1 "
                                            "caracteres."))
            .arg(engine::kPresetNameLimit);
    case engine::PresetNameProblem::ControlCharacter:
        return presetText(QT_TRANSLATE_NOOP("PresetTexts",
                                            "O nome de uma predefinição não pode ter quebras de "
                                            "linha nem outros caracteres de controle."));
    }
    return {};
}

} // namespace tavrel::texts
