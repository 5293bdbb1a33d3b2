// The found-files order: names sorted as a reader of the user's language expects
// (QCollator, the user's locale), letter case and accents weighing less than the
// letters themselves, ties broken by the exact bytes so that the order is total.
#pragma once

#include "platform/files/file_name.h"

#include <QCollator>
#include <QLocale>
#include <array>
#include <memory>
#include <optional>

namespace tavrel::platform {

// A name's sort key, made once per listing so that sorting mostly compares integers
// instead of running the collation in every comparison.
struct NameSortKey {
    // Names of printable ASCII characters only (the most common names by far) are
    // ordered by a per-character table taken from the collation itself: the letter ranks
    // of the name, a 0, then the case ranks. head holds the first sixteen of those bytes,
    // big-endian and zero-padded; the rare names that start alike are compared further
    // through the same table.
    quint64 head[2] = {0, 0};
    // Any other name gets the collation's own sort key.
    std::optional<QCollatorSortKey> full;
};

class NameCollation {
public:
    explicit NameCollation(const QLocale& locale);

    // The collation of the current default locale (QLocale()), made once and kept while
    // that locale stays in force. The C locale has no alphabet of its own: it gets the
    // language-neutral order of English.
    static std::shared_ptr<const NameCollation> forCurrentLocale();

    // The table takes a name only by its bytes: the comparisons read them as the text,
    // which holds only for printable ASCII bytes. Any other name gets the collation's key
    // of its text.
    NameSortKey key(const FileName& name) const;
    // The key of a name given by its bytes alone, when it takes the table path (false
    // otherwise): for those names the bytes are the text.
    bool tableKey(QByteArrayView bytes, NameSortKey& key) const;

    // The order of two names with keys made by this collation: <0, 0 or >0. Equal only
    // for the same bytes. The text of a name with a table key may be left empty.
    int compare(QByteArrayView bytesA, QStringView textA, const NameSortKey& keyA,
                QByteArrayView bytesB, QStringView textB, const NameSortKey& keyB) const
    {
        if (keyA.full || keyB.full) {
            if (int c = compareMixed(bytesA, textA, keyA, bytesB, textB, keyB); c != 0)
                return c;
        } else if (keyA.head[0] != keyB.head[0]) {
            return keyA.head[0] < keyB.head[0] ? -1 : 1;
        } else if (keyA.head[1] != keyB.head[1]) {
            return keyA.head[1] < keyB.head[1] ? -1 : 1;
        } else if (int c = compareByTable(bytesA, bytesB); c != 0) {
            return c;
        }
        return compareBytes(bytesA, bytesB);
    }
    bool less(const FileName& a, const NameSortKey& keyA, const FileName& b,
              const NameSortKey& keyB) const
    {
        return compare(a.bytes, a.text, keyA, b.bytes, b.text, keyB) < 0;
    }

    QLocale locale() const { return m_collator.locale(); }

private:
    static int compareBytes(QByteArrayView a, QByteArrayView b);
    // The table's order of two names of printable ASCII characters.
    int compareByTable(QByteArrayView a, QByteArrayView b) const;
    int compareMixed(QByteArrayView bytesA, QStringView textA, const NameSortKey& keyA,
                     QByteArrayView bytesB, QStringView textB, const NameSortKey& keyB) const;
    bool makeTableKey(QByteArrayView bytes, NameSortKey& key) const;
    void buildTable();
    bool tableAgreesWithCollator() const;

    QCollator m_collator;
    // Per printable ASCII character: its rank among the letters (case and accents
    // aside) and its rank among the characters of equal letter (the case).
    std::array<quint8, 128> m_primary{};
    std::array<quint8, 128> m_tertiary{};
    // False when the locale joins ASCII letters (Danish "aa", Czech "ch"), which no
    // per-character table can express: every name then gets the collation's own key.
    bool m_tableValid = false;
};

} // namespace tavrel::platform
