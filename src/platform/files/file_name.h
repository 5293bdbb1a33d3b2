// A file name as the disk holds it (exact bytes) beside the text shown for it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::platform {

// The text of a name's bytes: UTF-8 decoded, invalid bytes as replacement characters,
// and a leading byte-order mark kept as a character (QString::fromUtf8 drops it), so
// that the text stands for every byte of the name.
QString nameText(QByteArrayView bytes);

struct FileName {
    QByteArray bytes; // exact on-disk name; may be invalid UTF-8
    QString text;     // for display; invalid bytes show as replacement characters

    static FileName fromBytes(const QByteArray& bytes) { return {bytes, nameText(bytes)}; }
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
