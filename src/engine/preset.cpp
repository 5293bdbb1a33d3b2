#include "engine/preset.h"

#include <QHash>

namespace tavrel::engine {
namespace {

constexpr QStringView kOn = u"1";
constexpr QStringView kOff = u"0";
constexpr QStringView kContinue = u"continuar";
constexpr QStringView kOriginal = u"original";
constexpr QStringView kCustom = u"customizada";

QString flagText(bool on)
{
    return (on ? kOn : kOff).toString();
}

// A flag takes only its two texts.
bool takeFlag(QStringView text, bool& flag)
{
    if (text != kOn && text != kOff)
        return false;
    flag = text == kOn;
    return true;
}

// One field of the form as the store keeps it: its key, its text, and the reading of a
// stored text back into the form by the field's own rule (false: the field cannot take
// it, and keeps its default).
struct StoredField {
    PresetField field;
    QStringView key;
    QString (*text)(const BatchForm& form);
    bool (*take)(QStringView text, BatchForm& form);
};

// Every field of the form, in its order. A field added to the form gets its row here.
constexpr StoredField kFields[] = {
    {PresetField::Pattern, u"Padrao", [](const BatchForm& form) { return form.effectivePattern(); },
     [](QStringView text, BatchForm& form) {
         if (patternRefusal(text))
             return false;
         form.pattern = text.toString();
         return true;
     }},
    {PresetField::InitialCode, u"Codigo", [](const BatchForm& form) { return form.initialCode; },
     [](QStringView text, BatchForm& form) {
         if (codeRefusal(text))
             return false;
         form.initialCode = text.toString();
         return true;
     }},
    {PresetField::Start, u"Inicio",
     [](const BatchForm& form) {
         return form.startMode == StartMode::ContinueFolder ? kContinue.toString()
                                                            : startTextOrDefault(form.startText);
     },
     [](QStringView text, BatchForm& form) {
         if (text == kContinue) {
             form.startMode = StartMode::ContinueFolder;
             return true;
         }
         if (startRefusal(text))
             return false;
         form.startText = startTextOrDefault(text.toString());
         return true;
     }},
    {PresetField::Extension, u"Extensao",
     [](const BatchForm& form) {
         return (form.customExtensionChosen ? kCustom : kOriginal).toString();
     },
     [](QStringView text, BatchForm& form) {
         if (text != kCustom && text != kOriginal)
             return false;
         form.customExtensionChosen = text == kCustom;
         return true;
     }},
    // Kept while the file's own extension is chosen, as the window keeps Text4.
    {PresetField::CustomExtension, u"Customizada",
     [](const BatchForm& form) { return form.customExtension; },
     [](QStringView text, BatchForm& form) {
         if (extensionRefusal(text))
             return false;
         form.customExtension = text.toString();
         return true;
     }},
    {PresetField::CopyMode, u"Copias",
     [](const BatchForm& form) { return flagText(form.copyMode); },
     [](QStringView text, BatchForm& form) { return takeFlag(text, form.copyMode); }},
    {PresetField::Order, u"Ordem",
     [](const BatchForm& form) { return orderWord(form.order.order); },
     [](QStringView text, BatchForm& form) {
         if (!isOrderWord(text))
             return false;
         form.order.order = orderFromWord(text);
         return true;
     }},
    {PresetField::Reversed, u"Inversa",
     [](const BatchForm& form) { return flagText(form.order.reversed); },
     [](QStringView text, BatchForm& form) { return takeFlag(text, form.order.reversed); }},
    {PresetField::Companions, u"Companheiros",
     [](const BatchForm& form) { return flagText(form.companions); },
     [](QStringView text, BatchForm& form) { return takeFlag(text, form.companions); }},
};

} // namespace

platform::SettingEntries presetEntries(const BatchForm& form)
{
    platform::SettingEntries entries;
    for (const StoredField& stored : kFields)
        entries.append({stored.key.toString(), stored.text(form)});
    return entries;
}

StoredForm formFromPresetEntries(const platform::SettingEntries& entries)
{
    QHash<QString, QString> texts;
    for (const auto& [key, text] : entries)
        texts.insert(key, text);
    StoredForm stored;
    for (const StoredField& field : kFields) {
        const auto text = texts.constFind(field.key.toString());
        if (text == texts.constEnd())
            continue;
        // The field's own rule on a copy: a value it refuses leaves no trace in the form.
        BatchForm taken = stored.form;
        if (field.take(*text, taken))
            stored.form = std::move(taken);
        else
            stored.damaged.push_back({field.field, *text});
    }
    // The rule between fields: the members of a group would all get one name.
    if (stored.form.customExtensionChosen && stored.form.companions) {
        stored.form.companions = false;
        stored.damaged.push_back({PresetField::Companions, kOn.toString()});
    }
    return stored;
}

QString presetName(QStringView typed)
{
    return typed.trimmed().toString();
}

std::optional<PresetNameProblem> presetNameRefusal(QStringView name)
{
    if (name.isEmpty())
        return PresetNameProblem::Empty;
    if (name.size() > kPresetNameLimit)
        return PresetNameProblem::TooLong;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return PresetNameProblem::ControlCharacter;
    }
    return std::nullopt;
}

QString rememberedChoicesName()
{
    return QStringLiteral("(últimas escolhas)");
}

} // namespace tavrel::engine
