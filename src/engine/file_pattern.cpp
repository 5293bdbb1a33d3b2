#include "engine/file_pattern.h"

#include <QStringList>
#include <algorithm>

namespace tavrel::engine {
namespace {

// A folded name read as the matchers read it, one UTF-16 unit at a time.
struct FoldedText {
    QStringView text;
    qsizetype size() const { return text.size(); }
    char16_t at(qsizetype i) const { return text[i].unicode(); }
};

// A name of ASCII bytes, folded as it is read: ASCII letters fold to lower case, as
// QString::toCaseFolded folds them, and no other ASCII character changes.
struct AsciiBytes {
    QByteArrayView bytes;
    qsizetype size() const { return bytes.size(); }
    char16_t at(qsizetype i) const
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        return char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
};

// A run of the pattern without "*" against as many characters of the name from `at`.
bool piecesMatch(QStringView piece, QStringView name, qsizetype at)
{
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece[i] != u'?' && piece[i] != name[at + i])
            return false;
    }
    return true;
}

template <typename Name> bool wildcardMatchIn(QStringView pattern, const Name& name)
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
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name.at(n))) {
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

} // namespace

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
        Part part;
        part.text = raw.trimmed().toCaseFolded();
        if (part.text.isEmpty())
            continue;
        if (part.text == u"*.*" || part.text == u"*")
            m_matchAll = true;
        const qsizetype first = part.text.indexOf(u'*');
        if (first < 0) {
            part.shape = Part::Shape::NoStar;
            part.star = part.starEnd = part.text.size();
        } else {
            qsizetype end = first;
            while (end < part.text.size() && part.text[end] == u'*')
                ++end;
            if (part.text.indexOf(u'*', end) < 0) {
                part.shape = Part::Shape::OneStar;
                part.star = first;
                part.starEnd = end;
            }
        }
        part.ascii = std::all_of(part.text.cbegin(), part.text.cend(),
                                 [](QChar c) { return c.unicode() < 0x80; });
        if (part.ascii && part.shape != Part::Shape::Stars) {
            part.head = part.text.first(part.star).toLatin1();
            part.tail = part.text.sliced(part.starEnd).toLatin1();
        }
        m_parts.push_back(std::move(part));
    }
}

bool FilePattern::partMatches(const Part& part, QStringView name)
{
    const QStringView text = part.text;
    switch (part.shape) {
    case Part::Shape::NoStar:
        return name.size() == text.size() && piecesMatch(text, name, 0);
    case Part::Shape::OneStar: {
        const QStringView head = text.first(part.star);
        const QStringView tail = text.sliced(part.starEnd);
        return name.size() >= head.size() + tail.size() && piecesMatch(head, name, 0) &&
               piecesMatch(tail, name, name.size() - tail.size());
    }
    case Part::Shape::Stars:
        break;
    }
    return wildcardMatchIn(text, FoldedText{name});
}

bool FilePattern::partMatchesAscii(const Part& part, QByteArrayView name)
{
    // Every character of the pattern but "*" and "?" stands for itself, and no folded
    // ASCII character is any other one.
    if (!part.ascii)
        return false;
    if (part.shape != Part::Shape::Stars)
        return asciiEndsMatch(part, name);
    return wildcardMatchIn(part.text, AsciiBytes{name});
}

bool FilePattern::matchesFolded(QStringView foldedName) const
{
    if (m_matchAll)
        return true;
    for (const Part& part : m_parts) {
        if (partMatches(part, foldedName))
            return true;
    }
    return false;
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    return wildcardMatchIn(pattern, FoldedText{name});
}

} // namespace tavrel::engine
