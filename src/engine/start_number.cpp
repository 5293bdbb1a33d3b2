/*
 * Parses the start field's text into a value and a digit count and formats them back, so leading
 * zeros survive the round trip.
 */
#include "engine/start_number.h"

namespace tavrel::engine {

std::optional<StartNumber> StartNumber::fromText(QStringView text)
{
    if (text.isEmpty() || text.size() > kMostDigits)
        return std::nullopt;
    std::int32_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Cannot overflow: the length check above caps this at 99999.
        value = value * 10 + (c.unicode() - u'0');
    }
    return StartNumber{value, static_cast<CounterWidth>(text.size())};
}

QString StartNumber::text() const
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace tavrel::engine
