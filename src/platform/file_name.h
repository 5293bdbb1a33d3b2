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

// The order of the found-files lists: ascending, ignoring letter case, ties broken
// by the exact text and then by the exact bytes so that the order is total.
class FileNameOrder {
public:
    // Precomputed key so that sorting a large folder folds each name only once.
    struct Key {
        QString folded;
        const FileName* name;
    };
    static QString foldedText(const QString& text);
    static bool less(const QString& foldedA, const FileName& a, const QString& foldedB,
                     const FileName& b)
    {
        if (int c = QString::compare(foldedA, foldedB, Qt::CaseSensitive); c != 0)
            return c < 0;
        if (int c = QString::compare(a.text, b.text, Qt::CaseSensitive); c != 0)
            return c < 0;
        return a.bytes < b.bytes;
    }
    static bool less(const FileName& a, const FileName& b)
    {
        return less(foldedText(a.text), a, foldedText(b.text), b);
    }
};

} // namespace tavrel::platform
