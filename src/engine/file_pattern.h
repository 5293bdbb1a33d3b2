// A file-type pattern such as "*.txt;*.wav": a semicolon list of wildcard patterns
// where "*" stands for any run of characters and "?" for any one character.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace tavrel::engine {

// The pattern as typed, with the blanks at its ends taken off; blanks inside it stay.
QString trimmedPattern(const QString& text);

class FilePattern {
public:
    FilePattern() = default;
    explicit FilePattern(const QString& text);

    // Matching ignores letter case. "*.*" and "*" match every name, names without a
    // dot included. Blanks around each part are ignored; an empty pattern matches
    // nothing. The name must already be case folded (QString::toCaseFolded).
    bool matchesFolded(QStringView foldedName) const;
    bool matches(const QString& name) const { return matchesFolded(name.toCaseFolded()); }
    // The same for a name of ASCII bytes as the folder gave it, its letter case not yet
    // folded: most names, matched without being decoded first. Inline, so that a
    // listing's filter runs it in its own loop: most patterns are "*.ext".
    bool matchesAscii(QByteArrayView name) const
    {
        if (m_matchAll)
            return true;
        for (const Part& part : m_parts) {
            if (part.ascii && part.shape != Part::Shape::Stars ? asciiEndsMatch(part, name)
                                                               : partMatchesAscii(part, name))
                return true;
        }
        return false;
    }

    bool isEmpty() const { return !m_matchAll && m_parts.empty(); }

private:
    // One part, case folded, with its shape worked out once: most parts are "*.ext",
    // "prefix*" or a name with "?" in it, which a name matches by its two ends alone.
    struct Part {
        QString text;
        // Without a "*", or with one run of them at `star`: the name's start matches
        // the text before it and the name's end the text after it, "?" matching any one
        // character. Otherwise the general matcher.
        enum class Shape { NoStar, OneStar, Stars } shape = Shape::Stars;
        qsizetype star = 0;    // OneStar: where the run of "*" starts
        qsizetype starEnd = 0; // OneStar: where it ends
        // For names of ASCII bytes: whether the text is ASCII too (a part with any other
        // character matches no such name), and the texts before and after the stars as
        // bytes.
        bool ascii = false;
        QByteArray head, tail;
    };
    static bool partMatches(const Part& part, QStringView foldedName);
    static bool partMatchesAscii(const Part& part, QByteArrayView name);
    // A part of ASCII without a run of "*" in its middle against an ASCII name: its two
    // ends, each byte folded as it is read.
    static bool asciiEndsMatch(const Part& part, QByteArrayView name)
    {
        const qsizetype size = name.size();
        if (part.shape == Part::Shape::NoStar ? size != part.head.size()
                                              : size < part.head.size() + part.tail.size())
            return false;
        return asciiPiecesMatch(part.tail, name.data() + size - part.tail.size()) &&
               asciiPiecesMatch(part.head, name.data());
    }
    static bool asciiPiecesMatch(QByteArrayView piece, const char* name)
    {
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            const char folded = char(unsigned(c - 'A') < 26u ? c + 32 : c);
            if (piece[i] != folded && piece[i] != '?')
                return false;
        }
        return true;
    }

    std::vector<Part> m_parts;
    bool m_matchAll = false;
};

// Wildcard match of one folded part against one folded name.
bool wildcardMatch(QStringView pattern, QStringView name);

} // namespace tavrel::engine
