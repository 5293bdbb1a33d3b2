// The collation's table of printable ASCII characters, and the verdict of its check, kept
// in the user's cache: the table is made by sorting the characters with the collation,
// and its check that it orders names as the collation does reads the collation thousands
// of times, which costs more than the rest of a start. Both stay the same under the same
// collator: they are kept under the locale and the version of ICU, whose data holds the
// collation rules of every locale.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <optional>

namespace tavrel::platform {

struct KeptCollationTable {
    QByteArray table; // the letter ranks, then the case ranks, of the 128 ASCII codes
    bool agrees = false;
};

// The key a table is kept under.
QByteArray collationTableKey(const QLocale& locale);

// The table kept under the key, if any.
std::optional<KeptCollationTable> keptCollationTable(const QByteArray& key);
// Keeps a table, with those of a few other keys (other locales) kept before it. A cache
// that cannot be written is left as it is.
void keepCollationTable(const QByteArray& key, const KeptCollationTable& kept);

} // namespace tavrel::platform
