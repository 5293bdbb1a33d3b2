#include "engine/file_pattern.h"

namespace tavrel::engine {

QString trimmedPattern(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

FilePattern::FilePattern(const QString& text)
{
    const QStringList parts = text.split(u';', Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString part = raw.trimmed().toCaseFolded();
        if (part.isEmpty())
            continue;
        if (part == u"*.*" || part == u"*")
            m_matchAll = true;
        m_parts.append(part);
    }
}

bool FilePattern::matchesFolded(QStringView foldedName) const
{
    if (m_matchAll)
        return true;
    for (const QString& part : m_parts) {
        if (wildcardMatch(part, foldedName))
            return true;
    }
    return false;
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    // Our own matcher rather than fnmatch(3): in this pattern language only "*" and "?"
    // are special ("[" and "\" are plain characters), and case folding covers every
    // letter, where FNM_CASEFOLD folds ASCII only.
    // Greedy matching with one backtrack point: linear for patterns with few stars. A
    // "*" in the pattern is always a wildcard, also against a "*" in the name, so it is
    // tried before the plain comparison.
    qsizetype p = 0, n = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace tavrel::engine
