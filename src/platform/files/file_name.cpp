/*
 * Decodes name bytes to text and appends case-folded names behind whatever the caller's string
 * already holds.
 */
#include "platform/files/file_name.h"

namespace tavrel::platform {

QString nameText(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

void appendCaseFolded(QString& out, const QString& text)
{
    const qsizetype size = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < size; ++i) {
        // One unit beyond ASCII sends the whole text through the Unicode folding; nothing has been
        // appended by then, so no part goes in twice.
        if (in[i] >= 0x80) {
            out += text.toCaseFolded();
            return;
        }
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    QChar* to = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        to[i] = QChar(in[i] >= u'A' && in[i] <= u'Z' ? char16_t(in[i] + 32) : in[i]);
}

void appendCaseFoldedAscii(QString& out, QByteArrayView ascii)
{
    const qsizetype start = out.size();
    out.resize(start + ascii.size());
    QChar* to = out.data() + start;
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        // Each byte becomes one UTF-16 unit, 'A' (65) turning into 'a' (97); a byte outside ASCII
        // would not be decoded.
        to[i] = QChar(char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
}

} // namespace tavrel::platform
