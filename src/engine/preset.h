// A preset: the user's usual batch under a name of their own, the batch form as the
// settings store keeps it, each field of the form a key of its own. A stored value its
// field cannot take (a start with letters, a field over its limit, an order this version
// does not know) gives that field's default and is named, so that the user can be told;
// the other fields keep their values.
#pragma once

#include "engine/batch_form.h"
#include "platform/files/settings_store.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace tavrel::engine {

// The fields a preset keeps, one key each, in the form's order.
enum class PresetField {
    Pattern,
    InitialCode,
    Start, // the start text, or the folder's numbering continued in its place
    Extension,
    CustomExtension,
    CopyMode,
    Order,
    Reversed,
    Companions,
};

// A stored value that its field cannot take, as the store holds it.
struct DamagedValue {
    PresetField field = PresetField::Pattern;
    QString text;

    friend bool operator==(const DamagedValue&, const DamagedValue&) = default;
};

// A form read back from the store's keys.
struct StoredForm {
    BatchForm form;
    std::vector<DamagedValue> damaged; // in the fields' order
};

// The form as the store's keys and texts.
platform::SettingEntries presetEntries(const BatchForm& form);
// The form the keys give: a missing key (a field added since the preset was saved) gives
// its field's default in silence, a damaged value gives it too and is named; a key this
// version does not know is left alone.
StoredForm formFromPresetEntries(const platform::SettingEntries& entries);

// The most characters a preset's name holds.
inline constexpr int kPresetNameLimit = 60;

enum class PresetNameProblem {
    Empty,
    TooLong,
    ControlCharacter, // a newline or another control character: one name, one line
};

// The name a user typed, without the blanks at its ends.
QString presetName(QStringView typed);
// Why a name (its blanks at the ends taken off already) cannot name a preset.
std::optional<PresetNameProblem> presetNameRefusal(QStringView name);

// The preset the window keeps its choices in when it closes, to start from them next
// time. The same name in every language, so that tavrel-cli finds it too.
QString rememberedChoicesName();

} // namespace tavrel::engine
