/*
 * Keeps presets as sections of the settings store, each section named by a fixed prefix followed
 * by the preset's name. Every call goes to the store afresh, with only the application's name held
 * between calls. A form becomes entries through presetEntries when written and comes back through
 * formFromPresetEntries when read, which also names the damaged values.
 */
#include "engine/preset_store.h"

#include "engine/natural_order.h"
#include "platform/files/name_collation.h"

#include <algorithm>

namespace tavrel::engine {
namespace {

// The sections of presets are told from the others by their name's start.
constexpr QStringView kSectionPrefix = u"Predefinicao.";

QString sectionOf(const QString& name)
{
    return kSectionPrefix.toString() + name;
}

} // namespace

PresetStore::PresetStore(QString application) : m_application(std::move(application)) {}

QStringList PresetStore::names() const
{
    QStringList names;
    for (const QString& section : platform::settingSections(m_application)) {
        // A section named by the prefix alone would give a preset with an empty name, so it is
        // passed over.
        if (section.startsWith(kSectionPrefix) && section.size() > kSectionPrefix.size())
            names << section.mid(kSectionPrefix.size());
    }
    const std::shared_ptr<const platform::NameCollation> collation =
        platform::NameCollation::forCurrentLocale();
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return naturalCompare(*collation, platform::FileName::fromText(a),
                              platform::FileName::fromText(b)) < 0;
    });
    return names;
}

bool PresetStore::contains(const QString& name) const
{
    return platform::settingSections(m_application).contains(sectionOf(name));
}

std::optional<Preset> PresetStore::read(const QString& name) const
{
    // Entries that hold no key still give a form, one of defaults, so an absent preset has to be
    // told apart before its section is read.
    if (!contains(name))
        return std::nullopt;
    StoredForm stored =
        formFromPresetEntries(platform::readSettingSection(m_application, sectionOf(name)));
    return Preset{name, std::move(stored.form), std::move(stored.damaged)};
}

bool PresetStore::write(const QString& name, const BatchForm& form) const
{
    return platform::writeSettingSection(m_application, sectionOf(name), presetEntries(form));
}

bool PresetStore::remove(const QString& name) const
{
    return platform::removeSettingSection(m_application, sectionOf(name));
}

} // namespace tavrel::engine
