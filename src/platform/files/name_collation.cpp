#include "platform/files/name_collation.h"

#include "platform/files/collation_check_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavrel::platform {
namespace {

constexpr char16_t kFirstTableChar = u' ';
constexpr char16_t kLastTableChar = u'~';

QLocale collationLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

NameCollation::NameCollation(const QLocale& locale) : m_collator(collationLocale(locale))
{
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
    // Making the table and checking it read the collation thousands of times: both are
    // kept for the next start under the same collator.
    const QByteArray key = collationTableKey(m_collator.locale());
    if (const std::optional<KeptCollationTable> kept = keptCollationTable(key)) {
        std::copy_n(kept->table.cbegin(), m_primary.size(), m_primary.begin());
        std::copy_n(kept->table.cbegin() + qsizetype(m_primary.size()), m_tertiary.size(),
                    m_tertiary.begin());
        m_tableValid = kept->agrees;
        return;
    }
    buildTable();
    m_tableValid = tableAgreesWithCollator();
    KeptCollationTable made;
    made.table.append(reinterpret_cast<const char*>(m_primary.data()), qsizetype(m_primary.size()));
    made.table.append(reinterpret_cast<const char*>(m_tertiary.data()),
                      qsizetype(m_tertiary.size()));
    made.agrees = m_tableValid;
    keepCollationTable(key, made);
}

std::shared_ptr<const NameCollation> NameCollation::forCurrentLocale()
{
    static std::shared_ptr<const NameCollation> current;
    const QLocale locale = collationLocale(QLocale());
    if (!current || current->locale() != locale)
        current = std::make_shared<const NameCollation>(locale);
    return current;
}

int NameCollation::compareBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), size_t(n)); c != 0)
        return c < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int NameCollation::compareMixed(QByteArrayView bytesA, QStringView textA, const NameSortKey& keyA,
                                QByteArrayView bytesB, QStringView textB,
                                const NameSortKey& keyB) const
{
    if (keyA.full && keyB.full)
        return keyA.full->compare(*keyB.full);
    // One key of each kind: they cannot be compared, the collation compares the texts.
    // Few names need this; each takes part in about log2(n) such comparisons. A name
    // with a table key is printable ASCII: its bytes give its text.
    QString spelledA, spelledB;
    if (textA.isEmpty() && !bytesA.isEmpty())
        textA = spelledA = QString::fromLatin1(bytesA);
    if (textB.isEmpty() && !bytesB.isEmpty())
        textB = spelledB = QString::fromLatin1(bytesB);
    const int c = m_collator.compare(textA, textB);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool NameCollation::makeTableKey(QByteArrayView bytes, NameSortKey& key) const
{
    const auto* units = reinterpret_cast<const quint8*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i] < kFirstTableChar || units[i] > kLastTableChar)
            return false;
    }
    // The letter ranks, then a 0 that ends them (ranks start at 1, so a name that is the
    // start of another sorts first), then the case ranks: what the collation compares,
    // level by level, for characters that each weigh one collation element.
    const auto tableByte = [&](qsizetype i) -> quint64 {
        if (i < size)
            return m_primary[units[i]];
        if (i == size)
            return 0;
        return i <= 2 * size ? m_tertiary[units[i - size - 1]] : 0;
    };
    for (qsizetype word = 0; word < 2; ++word) {
        quint64 head = 0;
        for (qsizetype i = 8 * word; i < 8 * word + 8; ++i)
            head = (head << 8) | tableByte(i);
        key.head[word] = head;
    }
    return true;
}

bool NameCollation::tableKey(QByteArrayView bytes, NameSortKey& key) const
{
    return m_tableValid && makeTableKey(bytes, key);
}

int NameCollation::compareByTable(QByteArrayView a, QByteArrayView b) const
{
    const qsizetype n = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const quint8*>(a.data());
    const auto* pb = reinterpret_cast<const quint8*>(b.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (m_primary[pa[i]] != m_primary[pb[i]])
            return m_primary[pa[i]] < m_primary[pb[i]] ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        if (m_tertiary[pa[i]] != m_tertiary[pb[i]])
            return m_tertiary[pa[i]] < m_tertiary[pb[i]] ? -1 : 1;
    }
    return 0;
}

NameSortKey NameCollation::key(const FileName& name) const
{
    NameSortKey key;
    if (!tableKey(name.bytes, key))
        key.full = m_collator.sortKey(name.text);
    return key;
}

void NameCollation::buildTable()
{
    std::vector<QString> chars;
    for (char16_t c = kFirstTableChar; c <= kLastTableChar; ++c)
        chars.emplace_back(QChar(c));
    std::stable_sort(chars.begin(), chars.end(), [this](const QString& a, const QString& b) {
        return m_collator.compare(a, b) < 0;
    });
    QCollator letters(m_collator.locale());
    letters.setCaseSensitivity(Qt::CaseInsensitive);
    quint8 primary = 0, tertiary = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i].front().unicode();
        if (i == 0 || letters.compare(chars[i - 1], chars[i]) != 0) {
            ++primary;
            tertiary = 1;
        } else if (m_collator.compare(chars[i - 1], chars[i]) != 0) {
            ++tertiary;
        }
        m_primary[c] = primary;
        m_tertiary[c] = tertiary;
    }
}

// The table stands for the collation only where every ASCII character weighs one
// element of its own. Locales that join letters ("aa" in Danish, "ch" in Czech) or
// order them otherwise show it on strings of two characters: sort every string of one
// and two characters by table key and check that the collation agrees with every
// neighbouring pair, which by transitivity makes the two orders one.
bool NameCollation::tableAgreesWithCollator() const
{
    struct Probe {
        QByteArray bytes;
        QString text;
        NameSortKey key;
    };
    std::vector<Probe> probes;
    for (char a = char(kFirstTableChar); a <= char(kLastTableChar); ++a) {
        probes.push_back({QByteArray(1, a), {}, {}});
        for (char b = char(kFirstTableChar); b <= char(kLastTableChar); ++b)
            probes.push_back({QByteArray(1, a) + b, {}, {}});
    }
    for (Probe& probe : probes) {
        probe.text = QString::fromLatin1(probe.bytes);
        makeTableKey(probe.bytes, probe.key);
    }
    const auto keyOrder = [this](const Probe& a, const Probe& b) {
        if (a.key.head[0] != b.key.head[0])
            return a.key.head[0] < b.key.head[0] ? -1 : 1;
        if (a.key.head[1] != b.key.head[1])
            return a.key.head[1] < b.key.head[1] ? -1 : 1;
        return compareByTable(a.bytes, b.bytes);
    };
    std::sort(probes.begin(), probes.end(),
              [&](const Probe& a, const Probe& b) { return keyOrder(a, b) < 0; });
    for (size_t i = 1; i < probes.size(); ++i) {
        const int byTable = keyOrder(probes[i - 1], probes[i]);
        const int byCollator = m_collator.compare(probes[i - 1].text, probes[i].text);
        if ((byTable == 0) != (byCollator == 0) || (byTable < 0) != (byCollator < 0))
            return false;
    }
    return true;
}

} // namespace tavrel::platform
