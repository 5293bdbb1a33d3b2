// The user's presets in the per-user settings store (application "Korvane"), read and
// written alike by the window and tavrel-cli: each preset is a section of its own named
// after it, beside the window's own section, which presets never touch.
#pragma once

#include "engine/preset.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrel::engine {

struct Preset {
    QString name;
    BatchForm form;
    std::vector<DamagedValue> damaged; // the stored values that gave their field's default
};

class PresetStore {
public:
    explicit PresetStore(QString application = QStringLiteral("Korvane"));

    // Every preset's name, in the natural order of the user's language (2 before 10).
    QStringList names() const;
    bool contains(const QString& name) const;
    // The preset of that name; nothing when there is none.
    std::optional<Preset> read(const QString& name) const;
    // Saves the form under the name, in place of a preset of the same name. False when
    // the store could not be written.
    bool write(const QString& name, const BatchForm& form) const;
    // False when the store could not be written.
    bool remove(const QString& name) const;

private:
    QString m_application;
};

} // namespace tavrel::engine
