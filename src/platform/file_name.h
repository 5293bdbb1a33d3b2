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
    // The sort key: the text with letter case folded. Sorting a large folder computes
    // it once per name, not once per comparison.
    static QString foldedText(const QString& text);
    static bool less(const QString& foldedA, const FileName& a, const QString& foldedB,
                     const FileName& b)
    {
        if (int c = compareUnits(foldedA, foldedB); c != 0)
            return c < 0;
        if (int c = compareUnits(a.text, b.text); c != 0)
            return c < 0;
        return a.bytes < b.bytes;
    }
    static bool less(const FileName& a, const FileName& b)
    {
        return less(foldedText(a.text), a, foldedText(b.text), b);
    }

private:
    // Code-unit order, inline: names in one folder often share long prefixes, and the
    // comparison runs some fifteen times per name when a large folder is sorted.
    static int compareUnits(QStringView a, QStringView b)
    {
        const qsizetype n = a.size() < b.size() ? a.size() : b.size();
        const char16_t* pa = a.utf16();
        const char16_t* pb = b.utf16();
        for (qsizetype i = 0; i < n; ++i) {
            if (pa[i] != pb[i])
                return pa[i] < pb[i] ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
};

} // namespace tavrel::platform
