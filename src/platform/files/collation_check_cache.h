// The verdicts of the collation table's check, kept in the user's cache: checking that a
// table of single characters orders names as the locale's collation does costs more than
// the rest of a start, and its answer stays the same for the same table under the same
// collator. A verdict is kept under the locale, the version of ICU's collator for it
// (which changes whenever its rules do) and a digest of the table.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <optional>

namespace tavrel::platform {

// The key a verdict is kept under; empty when ICU cannot name the collator's version
// (then nothing is kept).
QByteArray collationCheckKey(const QLocale& locale, QByteArrayView table);

// The verdict kept under the key, if any.
std::optional<bool> keptCollationCheck(const QByteArray& key);
// Keeps a verdict, with those of a few other keys (other locales) kept before it. A
// cache that cannot be written is left as it is.
void keepCollationCheck(const QByteArray& key, bool agrees);

} // namespace tavrel::platform
