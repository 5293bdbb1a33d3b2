#include "engine/numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace tavrel::engine {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

int digitValue(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

double readRadix(const QString& text, qsizetype i, int radix)
{
    double value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

bool isNumber(const QString& text)
{
    return textToNumber(text).has_value();
}

bool isPlainDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

double leadingNumberValue(const QString& text)
{
    // Collect the characters that form the number, skipping blanks anywhere in it.
    QString number;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        if (kind == u'H')
            return readRadix(text, i + 2, 16);
        if (kind == u'O')
            return readRadix(text, i + 2, 8);
    }
    bool seenDigit = false, seenPoint = false, seenExponent = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
            seenDigit = true;
        } else if ((c == u'+' || c == u'-') && (number.isEmpty() || number.back() == u'e')) {
            number.append(c);
        } else if (c == u'.' && !seenPoint && !seenExponent) {
            number.append(c);
            seenPoint = true;
        } else if ((c.toLower() == u'e' || c.toLower() == u'd') && seenDigit && !seenExponent) {
            number.append(u'e');
            seenExponent = true;
        } else {
            break;
        }
    }
    // Drop an unfinished exponent or sign so that "12e" reads 12.
    while (!number.isEmpty() &&
           (number.back() == u'e' || number.back() == u'+' || number.back() == u'-'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<double> textToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> textToWholeNumber(const QString& text)
{
    const std::optional<double> value = textToNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

QString numberToText(double value)
{
    if (std::nearbyint(value) == value && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QLocale().toString(value, 'g', 15);
}

} // namespace tavrel::engine
