/*
 * Turns text into numbers and back: the number check and whole-number reading both go through
 * textToNumber, while isPlainDigits looks at characters alone.
 */
#include "engine/numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace tavrel::engine {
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

std::optional<double> textToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    // A text both locales accept keeps the default locale's meaning; the C locale only catches the
    // rest, such as "1.5" where the decimal sign is a comma.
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
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(*value);
    // Compared as doubles, since casting a value outside int's range is undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

QString numberToText(double value)
{
    // The bound keeps the cast within long long; 1200.0 becomes "1200", without group separators
    // or exponent.
    if (std::nearbyint(value) == value && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QLocale().toString(value, 'g', 15);
}

} // namespace tavrel::engine
