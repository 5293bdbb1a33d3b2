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
    // folded: most names, matched without being decoded first.
    bool matchesAscii(QByteArrayView name) const;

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
    };
    template <typename Name> static bool partMatches(const Part& part, const Name& name);
    template <typename Name> bool anyPartMatches(const Name& name) const;

    std::vector<Part> m_parts;
    bool m_matchAll = false;
};

// Wildcard match of one folded part against one folded name.
bool wildcardMatch(QStringView pattern, QStringView name);

} // namespace tavrel::engine
