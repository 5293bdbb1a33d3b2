#include "engine/name_scheme.h"

#include "engine/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavrel::engine {
namespace {

// The largest number each width holds, widths 1 to 6.
constexpr std::array<std::int32_t, kWidestCounter> kLargestForWidth = {9,    99,    999,
                                                                       9999, 99999, 999999};

} // namespace

QString defaultStartText()
{
    return QStringLiteral("000");
}

CounterWidth widthOfStartText(const QString& startText)
{
    return static_cast<CounterWidth>(std::min<qsizetype>(startText.size(), 255));
}

bool capacityAccepted(const QString& startText, int fileCount)
{
    const double start = engine::leadingNumberValue(startText);
    const double limit = std::floor(0.99999 * std::pow(10.0, startText.size()));
    // Every number the files take must also stay below the counter type's largest
    // value, so that the step past the last one still fits (a start of ten digits
    // passes the width's limit but not this one). The counter starts from the whole
    // text read in the user's locale, which can be larger than the leading number
    // ("2.147.483.647" with "." grouping thousands).
    constexpr double kCounterRoom = std::numeric_limits<std::int32_t>::max();
    const double counterStart = std::max<double>(start, startNumber(startText));
    return !(start + fileCount > limit) && !(counterStart + fileCount > kCounterRoom);
}

std::int32_t startNumber(const QString& startText)
{
    return engine::textToWholeNumber(startText).value_or(0);
}

std::optional<CounterWidth> widthForCounter(std::int32_t counter, CounterWidth width)
{
    // The counter's largest value stops the batch as an overflow too: the step past it
    // would not fit the counter's type.
    if (counter == std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    while (width >= 1 && width < kWidestCounter && counter > kLargestForWidth[width - 1])
        ++width;
    if (width == kWidestCounter && counter > kLargestForWidth[kWidestCounter - 1])
        return std::nullopt;
    return width;
}

QByteArray numberText(std::int32_t counter, CounterWidth width)
{
    const bool negative = counter < 0;
    QByteArray digits = QByteArray::number(std::abs(static_cast<std::int64_t>(counter)));
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return negative ? '-' + digits : digits;
}

QByteArray extensionPart(const QByteArray& name)
{
    // A "." byte never occurs inside a UTF-8 sequence, so the last "." byte is the last
    // dot character, also in names that are not valid UTF-8.
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QByteArray() : name.mid(dot);
}

NameBytes NameBytes::from(const NameParts& parts)
{
    return {parts.initialCode.toUtf8(), parts.customExtensionChosen,
            parts.customExtension.toUtf8()};
}

QByteArray newName(const NameParts& parts, std::int32_t counter, CounterWidth width,
                   const QByteArray& currentName)
{
    return newName(NameBytes::from(parts), counter, width, currentName);
}

QByteArray newName(const NameBytes& parts, std::int32_t counter, CounterWidth width,
                   const QByteArray& currentName)
{
    QByteArray name = parts.initialCode;
    name += numberText(counter, width);
    if (parts.customExtensionChosen) {
        name += '.';
        name += parts.customExtension;
    } else {
        name += extensionPart(currentName);
    }
    return name;
}

} // namespace tavrel::engine
