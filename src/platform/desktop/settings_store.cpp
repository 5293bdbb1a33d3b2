#include "platform/desktop/settings_store.h"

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

} // namespace

QString readSetting(const QString& application, const QString& section, const QString& key)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    // Asked for one key, QSettings parses only the sections its look-up lands on, and a
    // section named like a subgroup of ours ("[Tavrel/Left]") standing before ours makes
    // it miss our own. Listing every key has it parse the whole file first.
    const QString wanted = section + u'/' + key;
    const QVariant value = store.allKeys().contains(wanted) ? store.value(wanted) : QVariant();
    // A line that QSettings reads as a list or another type is not one of our texts.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool writeSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value)
{
    QSettings store(storeFile(application), QSettings::IniFormat);
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace tavrel::platform
