#include "engine/name_scheme.h"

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

bool capacityAccepted(StartNumber start, qsizetype fileCount)
{
    const double limit = std::floor(0.99999 * std::pow(10.0, start.width));
    return !(double(start.value) + double(fileCount) > limit);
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
    return newNameWithEnding(parts, counter, width, extensionPart(currentName));
}

QByteArray newNameWithEnding(const NameBytes& parts, std::int32_t counter, CounterWidth width,
                             QByteArrayView ending)
{
    QByteArray name = parts.initialCode;
    name += numberText(counter, width);
    if (parts.customExtensionChosen) {
        name += '.';
        name += parts.customExtension;
    } else {
        name += ending;
    }
    return name;
}

} // namespace tavrel::engine
