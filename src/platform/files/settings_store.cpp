#include "platform/files/settings_store.h"

#include <QSettings>
#include <QStandardPaths>

namespace tavrel::platform {
namespace {

// QSettings would name an INI file "<application>.ini"; the store keeps the ".conf"
// name of the platform's native configuration files.
QString storeFile(const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application + QStringLiteral(".conf");
}

// QSettings takes a "/" for the border between a group and its subgroups: a section
// named with one would land in another section. It goes to QSettings as "%2F" (and "%"
// as "%25", so that the name comes back whole); QSettings escapes the rest itself.
QString groupOf(const QString& section)
{
    QString group = section;
    group.replace(u'%', QStringLiteral("%25"));
    group.replace(u'/', QStringLiteral("%2F"));
    return group;
}

QString sectionOf(const QString& group)
{
    QString section;
    section.reserve(group.size());
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QStringView rest = QStringView(group).mid(i);
        if (rest.startsWith(u"%25")) {
            section += u'%';
            i += 2;
        } else if (rest.startsWith(u"%2F")) {
            section += u'/';
            i += 2;
        } else {
            section += group[i];
        }
    }
    return section;
}

bool written(QSettings& store)
{
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

QString readSetting(const QString& application, const QString& section, const QString& key)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    // Asked for one key, QSettings parses only the sections its look-up lands on, and a
    // section named like a subgroup of ours ("[Tavrel/Left]") standing before ours makes
    // it miss our own. Listing every key has it parse the whole file first.
    const QString wanted = groupOf(section) + u'/' + key;
    const QVariant value = store.allKeys().contains(wanted) ? store.value(wanted) : QVariant();
    // A line that QSettings reads as a list or another type is not one of our texts.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool writeSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    store.beginGroup(groupOf(section));
    store.setValue(key, value);
    store.endGroup();
    return written(store);
}

QStringList settingSections(const QString& application)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    QStringList sections;
    for (const QString& group : store.childGroups())
        sections << sectionOf(group);
    return sections;
}

SettingEntries readSettingSection(const QString& application, const QString& section)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    store.allKeys(); // the whole file parsed, as for one key
    store.beginGroup(groupOf(section));
    SettingEntries entries;
    for (const QString& key : store.childKeys()) {
        const QVariant value = store.value(key);
        entries.append({key, value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(u',')
                                 : value.toString()});
    }
    return entries;
}

bool writeSettingSection(const QString& application, const QString& section,
                         const SettingEntries& entries)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    store.remove(groupOf(section));
    store.beginGroup(groupOf(section));
    for (const auto& [key, text] : entries)
        store.setValue(key, text);
    store.endGroup();
    return written(store);
}

bool removeSettingSection(const QString& application, const QString& section)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    store.remove(groupOf(section));
    return written(store);
}

} // namespace tavrel::platform
