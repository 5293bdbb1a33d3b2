// A file name as the disk holds it (exact bytes) beside the text shown for it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::platform {

struct FileName {
    QByteArray bytes; // exact on-disk name; may be invalid UTF-8
    QString text;     // for display; invalid bytes show as replacement characters

    static FileName fromBytes(const QByteArray& bytes) { return {bytes, QString::fromUtf8(bytes)}; }
    static FileName fromText(const QString& text) { return {text.toUtf8(), text}; }

    friend bool operator==(const FileName& a, const FileName& b) { return a.bytes == b.bytes; }
};

// Appends the text with letter case folded, as the pattern matcher compares names, to
// out. Most names are ASCII and are folded in one pass instead of through the Unicode
// tables.
void appendCaseFolded(QString& out, const QString& text);
// The same for a name of ASCII bytes, without decoding it first.
void appendCaseFoldedAscii(QString& out, QByteArrayView ascii);

} // namespace tavrel::platform
