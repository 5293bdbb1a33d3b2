#include "platform/files/collation_check_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <unicode/ucol.h>

namespace tavrel::platform {
namespace {

// Part of every key: raised when the check or the collator's settings change, so that
// a verdict of an earlier check is not taken for this one's.
constexpr QByteArrayView kCheckVersion = "1";
// The verdicts kept: one a locale the user's programs started in, newest first.
constexpr qsizetype kKeptVerdicts = 16;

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
    // A few hundred bytes; anything much larger is not this cache's.
    QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

QByteArray collationCheckKey(const QLocale& locale, QByteArrayView table)
{
    // ICU's name of the locale, as Qt's collator opens it.
    const QByteArray name = locale.bcp47Name().toLatin1().replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status))
        return {};
    UVersionInfo version;
    ucol_getVersion(collator, version);
    ucol_close(collator);
    QByteArray key = kCheckVersion.toByteArray() + '/' + name + '/';
    for (const quint8 part : version)
        key += QByteArray::number(part) + '.';
    key += '/' + QCryptographicHash::hash(table, QCryptographicHash::Sha256).toHex();
    return key;
}

std::optional<bool> keptCollationCheck(const QByteArray& key)
{
    if (key.isEmpty())
        return std::nullopt;
    for (const QByteArray& line : keptLines()) {
        const qsizetype blank = line.lastIndexOf(' ');
        if (blank > 0 && line.first(blank) == key) {
            const QByteArray verdict = line.sliced(blank + 1);
            if (verdict == "1" || verdict == "0")
                return verdict == "1";
        }
    }
    return std::nullopt;
}

void keepCollationCheck(const QByteArray& key, bool agrees)
{
    if (key.isEmpty())
        return;
    QByteArray text = key + (agrees ? " 1\n" : " 0\n");
    qsizetype kept = 1;
    for (const QByteArray& line : keptLines()) {
        if (kept == kKeptVerdicts)
            break;
        if (!line.startsWith(key + ' ')) {
            text += line + '\n';
            ++kept;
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
