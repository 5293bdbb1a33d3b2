#include "engine/natural_order.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace tavrel::engine {
namespace {

constexpr char kFirstAscii = ' ';
constexpr char kLastAscii = '~';

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal digit of any script (fullwidth, Arabic-Indic, Devanagari, ...) at `at`, as
// its value and its length in UTF-16 units; nothing for any other character.
std::optional<std::pair<int, qsizetype>> digitAt(QStringView text, qsizetype at)
{
    char32_t c = text[at].unicode();
    qsizetype length = 1;
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[at], text[at + 1]);
        length = 2;
    }
    if (QChar::category(c) != QChar::Number_DecimalDigit)
        return std::nullopt;
    return std::pair(QChar::digitValue(c), length);
}

// Per printable ASCII character, its rank among the letters of the collation with case
// aside (from 1; a and A share one). Nothing when byte keys cannot stand for the
// collation: a locale that joins letters, or digits that are not ten neighbouring ranks.
std::optional<std::array<quint8, 128>> makeLetterRanks(const platform::NameCollation& collation)
{
    platform::NameSortKey probe;
    if (!collation.tableKey("a", probe))
        return std::nullopt;
    const auto letters = platform::LetterCollation::forLocale(collation.locale());
    std::vector<QString> chars;
    for (char c = kFirstAscii; c <= kLastAscii; ++c)
        chars.emplace_back(QChar(char16_t(c)));
    std::stable_sort(chars.begin(), chars.end(), [&](const QString& a, const QString& b) {
        return letters->compare(a, b) < 0;
    });
    std::array<quint8, 128> ranks{};
    quint8 rank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i == 0 || letters->compare(chars[i - 1], chars[i]) != 0)
            ++rank;
        ranks[chars[i].front().unicode()] = rank;
    }
    for (char c = '1'; c <= '9'; ++c) {
        if (ranks[size_t(c)] != ranks[size_t(c - 1)] + 1)
            return std::nullopt;
    }
    for (char c = kFirstAscii; c <= kLastAscii; ++c) {
        if (!isDigit(char16_t(c)) && ranks[size_t(c)] >= ranks['0'] &&
            ranks[size_t(c)] <= ranks['9'])
            return std::nullopt;
    }
    return ranks;
}

// The ranks are made once per locale: the collation is asked about every character.
const std::optional<std::array<quint8, 128>>& letterRanks(const platform::NameCollation& collation)
{
    static std::mutex mutex;
    static std::map<QString, std::optional<std::array<quint8, 128>>> byLocale;
    const std::lock_guard lock(mutex);
    const QString name = collation.locale().name();
    auto found = byLocale.find(name);
    if (found == byLocale.end())
        found = byLocale.emplace(name, makeLetterRanks(collation)).first;
    return found->second;
}

} // namespace

NaturalKeys::NaturalKeys(const platform::NameCollation& collation,
                         std::span<const OrderedName> names)
{
    const bool allTable = std::all_of(names.begin(), names.end(), [](const OrderedName& name) {
        return name.key != nullptr && !name.key->full;
    });
    const auto& ranks = letterRanks(collation);
    if (allTable && ranks) {
        makeByteKeys(names, *ranks);
        m_byteKeys = true;
    } else {
        makeRunKeys(collation, names);
    }
}

// A text run is its characters' ranks. A digit run is the rank of the digits (which no
// other character has, so that it sorts against a character where a digit would), the
// count of its digits without leading zeros, then those digits: a longer value is a
// larger one, and values of one length compare digit by digit. A name holds at most 255
// bytes: the count fits. No key continues with a 0 where another ends, so the heads
// padded with zeros order as the keys.
void NaturalKeys::makeByteKeys(std::span<const OrderedName> names,
                               const std::array<quint8, 128>& ranks)
{
    // A text byte gives one key byte, a digit run of n digits at most n + 2, and a run
    // takes at least one byte: the key is at most three times the name.
    size_t bound = 0;
    for (const OrderedName& name : names)
        bound += 3 * size_t(name.bytes.size());
    m_bytes.resize(bound);
    m_ends.reserve(names.size());
    m_heads.reserve(names.size());
    const char digitRank = char(ranks['0']);
    char* out = m_bytes.data();
    for (const OrderedName& name : names) {
        char* const start = out;
        const char* bytes = name.bytes.data();
        const qsizetype size = name.bytes.size();
        qsizetype i = 0;
        while (i < size) {
            if (isDigit(char16_t(bytes[i]))) {
                qsizetype end = i;
                while (end < size && isDigit(char16_t(bytes[end])))
                    ++end;
                while (i < end && bytes[i] == '0')
                    ++i;
                *out++ = digitRank;
                *out++ = char(std::min<qsizetype>(end - i, 255));
                for (; i < end; ++i)
                    *out++ = char(bytes[i] - '0');
            } else {
                for (; i < size && !isDigit(char16_t(bytes[i])); ++i)
                    *out++ = char(ranks[quint8(bytes[i]) & 0x7f]);
            }
        }
        std::array<quint64, 2> head{0, 0};
        const size_t length = size_t(out - start);
        for (size_t k = 0; k < 16; ++k)
            head[k / 8] = (head[k / 8] << 8) | (k < length ? quint8(start[k]) : 0);
        m_heads.push_back(head);
        m_ends.push_back(size_t(out - m_bytes.data()));
    }
}

void NaturalKeys::makeRunKeys(const platform::NameCollation& collation,
                              std::span<const OrderedName> names)
{
    const auto letters = platform::LetterCollation::forLocale(collation.locale());
    const QString zero = u"0"_s;
    m_runs.reserve(names.size());
    for (const OrderedName& name : names) {
        const QString spelled = name.text.isEmpty() && !name.bytes.isEmpty()
                                    ? QString::fromLatin1(name.bytes)
                                    : name.text.toString();
        std::vector<Run>& runs = m_runs.emplace_back();
        qsizetype i = 0;
        while (i < spelled.size()) {
            Run run;
            if (digitAt(spelled, i)) {
                // The digits of any script, by their values.
                run.digits = true;
                while (i < spelled.size()) {
                    const auto digit = digitAt(spelled, i);
                    if (!digit)
                        break;
                    if (digit->first != 0 || !run.value.isEmpty())
                        run.value += char('0' + digit->first);
                    i += digit->second;
                }
            } else {
                const qsizetype start = i;
                while (i < spelled.size() && !digitAt(spelled, i))
                    ++i;
                // The letters alone, as the alphabetical order weighs them first. A
                // digit after the text stands for the number that follows it, so that a
                // text that starts another compares as the characters would: "a" then a
                // number against "a_" is a digit against "_".
                QString text = spelled.sliced(start, i - start);
                run.belowDigits = letters->compare(text, zero) < 0;
                if (i < spelled.size())
                    text += zero;
                run.text = letters->key(text);
            }
            runs.push_back(std::move(run));
        }
    }
}

QByteArrayView NaturalKeys::byteKey(size_t index) const
{
    const size_t start = index == 0 ? 0 : m_ends[index - 1];
    return QByteArrayView(m_bytes.data() + start, qsizetype(m_ends[index] - start));
}

std::array<quint64, 2> NaturalKeys::head(size_t index) const
{
    return m_byteKeys ? m_heads[index] : std::array<quint64, 2>{0, 0};
}

int NaturalKeys::compareRuns(size_t a, size_t b) const
{
    const std::vector<Run>& runsA = m_runs[a];
    const std::vector<Run>& runsB = m_runs[b];
    const size_t common = std::min(runsA.size(), runsB.size());
    for (size_t k = 0; k < common; ++k) {
        const Run& ra = runsA[k];
        const Run& rb = runsB[k];
        if (ra.digits != rb.digits) {
            // A text run against a number: where the text's first character falls
            // beside the digits.
            const bool aFirst = ra.digits ? !rb.belowDigits : ra.belowDigits;
            return aFirst ? -1 : 1;
        }
        if (ra.digits) {
            if (ra.value.size() != rb.value.size())
                return ra.value.size() < rb.value.size() ? -1 : 1;
            if (int c = std::memcmp(ra.value.constData(), rb.value.constData(),
                                    size_t(ra.value.size()));
                c != 0)
                return c < 0 ? -1 : 1;
        } else if (int c = ra.text.compare(rb.text); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    if (runsA.size() != runsB.size())
        return runsA.size() < runsB.size() ? -1 : 1;
    return 0;
}

int NaturalKeys::compare(size_t a, size_t b) const
{
    if (!m_byteKeys)
        return compareRuns(a, b);
    const QByteArrayView ka = byteKey(a);
    const QByteArrayView kb = byteKey(b);
    const qsizetype n = std::min(ka.size(), kb.size());
    if (int c = n == 0 ? 0 : std::memcmp(ka.data(), kb.data(), size_t(n)); c != 0)
        return c < 0 ? -1 : 1;
    return ka.size() == kb.size() ? 0 : (ka.size() < kb.size() ? -1 : 1);
}

int naturalCompare(const platform::NameCollation& collation, const platform::FileName& a,
                   const platform::FileName& b)
{
    const platform::NameSortKey keyA = collation.key(a);
    const platform::NameSortKey keyB = collation.key(b);
    const OrderedName names[2] = {{a.bytes, a.text, &keyA}, {b.bytes, b.text, &keyB}};
    const NaturalKeys keys(collation, names);
    if (int c = keys.compare(0, 1); c != 0)
        return c;
    return collation.compare(a.bytes, a.text, keyA, b.bytes, b.text, keyB);
}

} // namespace tavrel::engine
