// A file-type pattern such as "*.txt;*.wav": a semicolon list of wildcard patterns
// where "*" stands for any run of characters and "?" for any one character.
#pragma once

#include <QString>
#include <QStringList>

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

    bool isEmpty() const { return !m_matchAll && m_parts.isEmpty(); }

private:
    QStringList m_parts; // case folded
    bool m_matchAll = false;
};

// Wildcard match of one folded part against one folded name.
bool wildcardMatch(QStringView pattern, QStringView name);

} // namespace tavrel::engine
