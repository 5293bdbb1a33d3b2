// The pattern list and its wildcard matcher against a plain reference: the input is a
// pattern list, a NUL, and a name.
#include "engine/file_pattern.h"
#include "fuzz_check.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using tavrel::engine::FilePattern;

namespace {

// Dynamic programming over every prefix pair: slow but plainly right. "*" is any run,
// "?" any one character, everything else itself.
bool referenceMatch(const QString& pattern, const QString& name)
{
    const qsizetype m = pattern.size(), n = name.size();
    // row[j]: the pattern's first i characters match the name's first j.
    std::vector<char> row(n + 1, 0), next(n + 1, 0);
    row[0] = 1;
    for (qsizetype i = 1; i <= m; ++i) {
        const QChar p = pattern[i - 1];
        next[0] = p == u'*' && row[0];
        for (qsizetype j = 1; j <= n; ++j) {
            if (p == u'*')
                next[j] = row[j] || next[j - 1];
            else
                next[j] = row[j - 1] && (p == u'?' || p == name[j - 1]);
        }
        row.swap(next);
    }
    return row[n];
}

bool referenceListMatch(const QString& list, const QString& name)
{
    const QString folded = name.toCaseFolded();
    for (const QString& raw : list.split(u';')) {
        const QString part = raw.trimmed().toCaseFolded();
        if (part.isEmpty())
            continue;
        if (part == u"*.*" || referenceMatch(part, folded))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Long inputs make the reference slow without finding more.
    if (size > 512)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t split = 0;
    while (split < size && data[split] != 0)
        ++split;
    const QString list = QString::fromUtf8(text, static_cast<qsizetype>(split));
    const QString name =
        split < size ? QString::fromUtf8(text + split + 1, static_cast<qsizetype>(size - split - 1))
                     : QString();

    const FilePattern pattern(list);
    const bool expected = referenceListMatch(list, name);
    FUZZ_CHECK(pattern.matches(name) == expected);
    // A name of printable ASCII, as the listing gives it: its bytes, folded as read.
    const QByteArray bytes = name.toUtf8();
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        FUZZ_CHECK(pattern.matchesAscii(bytes) == expected);
    // Empty means no part is left once the blanks are gone, and then nothing matches.
    bool anyPart = false;
    for (const QString& raw : list.split(u';'))
        anyPart = anyPart || !raw.trimmed().isEmpty();
    FUZZ_CHECK(pattern.isEmpty() == !anyPart);
    if (pattern.isEmpty())
        FUZZ_CHECK(!expected);
    return 0;
}
