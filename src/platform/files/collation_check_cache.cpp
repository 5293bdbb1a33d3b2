#include "platform/files/collation_check_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <unicode/uversion.h>

namespace tavrel::platform {
namespace {

// Part of every key: raised when the table, its check or the collator's settings change,
// so that what an earlier version kept is not taken for this one's.
constexpr QByteArrayView kTableVersion = "1";
// The tables kept: one a locale the user's programs started in, newest first.
constexpr qsizetype kKeptTables = 16;
constexpr qsizetype kTableBytes = 256;

QString cacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tavrel/collation-table");
}

QList<QByteArray> keptLines()
{
    QFile file(cacheFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A few kilobytes; anything much larger is not this cache's.
    QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

QByteArray collationTableKey(const QLocale& locale)
{
    // ICU's name of the locale, as Qt's collator opens it, and the version of the ICU
    // in the process, whose data holds every locale's collation rules.
    const QByteArray name = locale.bcp47Name().toLatin1().replace('-', '_');
    UVersionInfo version;
    u_getVersion(version);
    QByteArray key = kTableVersion.toByteArray() + '/' + name + '/';
    for (qsizetype i = 0; i < U_MAX_VERSION_LENGTH; ++i)
        key += (i == 0 ? "" : ".") + QByteArray::number(version[i]);
    return key;
}

std::optional<KeptCollationTable> keptCollationTable(const QByteArray& key)
{
    if (key.isEmpty())
        return std::nullopt;
    for (const QByteArray& line : keptLines()) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3 || fields[0] != key || (fields[1] != "1" && fields[1] != "0"))
            continue;
        KeptCollationTable kept;
        kept.agrees = fields[1] == "1";
        kept.table = QByteArray::fromHex(fields[2]);
        if (kept.table.size() == kTableBytes && fields[2].size() == 2 * kTableBytes)
            return kept;
    }
    return std::nullopt;
}

void keepCollationTable(const QByteArray& key, const KeptCollationTable& kept)
{
    if (key.isEmpty() || key.contains(' ') || kept.table.size() != kTableBytes)
        return;
    QByteArray text = key + (kept.agrees ? " 1 " : " 0 ") + kept.table.toHex() + '\n';
    qsizetype lines = 1;
    for (const QByteArray& line : keptLines()) {
        if (lines == kKeptTables)
            break;
        if (!line.startsWith(key + ' ')) {
            text += line + '\n';
            ++lines;
        }
    }
    const QString path = cacheFile();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    // Written whole under another name and renamed over the old: a program starting
    // meanwhile reads the cache before or after, never half of it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

} // namespace tavrel::platform
