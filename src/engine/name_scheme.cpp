#include "engine/name_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace tavrel::engine {
namespace {

// The largest number each width holds, widths 1 to 6.
constexpr std::array<std::int32_t, kWidestCounter> kLargestForWidth = {9,    99,    999,
                                                                       9999, 99999, 999999};

// Whether the bytes at `at` are these, compared in place.
bool bytesAt(const char* at, QByteArrayView bytes)
{
    return bytes.isEmpty() || std::memcmp(at, bytes.data(), size_t(bytes.size())) == 0;
}

// The counter as it is written: its sign, the zeros that pad it to the width, and its
// digits, worked out on the stack so that a name is written in one go.
class CounterText {
public:
    CounterText(std::int32_t counter, CounterWidth width) : m_negative(counter < 0)
    {
        // The magnitude in unsigned arithmetic: the type's smallest value has no positive
        // counterpart.
        std::uint32_t magnitude = m_negative ? 0u - static_cast<std::uint32_t>(counter)
                                             : static_cast<std::uint32_t>(counter);
        do {
            m_digits[--m_first] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        m_zeros = std::max(0, int(width) - digitCount());
    }

    qsizetype size() const { return qsizetype(m_negative) + m_zeros + digitCount(); }

    // Writes the text at out and returns the place after it.
    char* writeTo(char* out) const
    {
        if (m_negative)
            *out++ = '-';
        out = std::fill_n(out, m_zeros, '0');
        return std::copy(m_digits.begin() + m_first, m_digits.end(), out);
    }

    // Whether the text at `at`, of this text's size, is this one.
    bool isAt(const char* at) const
    {
        if (m_negative && *at++ != '-')
            return false;
        return std::all_of(at, at + m_zeros, [](char c) { return c == '0'; }) &&
               bytesAt(at + m_zeros, {m_digits.data() + m_first, digitCount()});
    }

private:
    int digitCount() const { return int(m_digits.size()) - m_first; }

    std::array<char, std::numeric_limits<std::uint32_t>::digits10 + 1> m_digits{};
    int m_first = int(m_digits.size());
    int m_zeros = 0;
    bool m_negative;
};

// Where the file's own extension starts in its name, as a view of its bytes.
QByteArrayView extensionView(const QByteArray& name)
{
    // A "." byte never occurs inside a UTF-8 sequence, so the last "." byte is the last
    // dot character, also in names that are not valid UTF-8.
    const char* dot =
        static_cast<const char*>(::memrchr(name.constData(), '.', size_t(name.size())));
    return dot ? QByteArrayView(dot, name.constData() + name.size() - dot) : QByteArrayView();
}

char* append(char* out, QByteArrayView bytes)
{
    return std::copy(bytes.begin(), bytes.end(), out);
}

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
    const CounterText text(counter, width);
    QByteArray written(text.size(), Qt::Uninitialized);
    text.writeTo(written.data());
    return written;
}

QByteArray extensionPart(const QByteArray& name)
{
    return extensionView(name).toByteArray();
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
    return newNameWithEnding(parts, counter, width, extensionView(currentName));
}

QByteArray newNameWithEnding(const NameBytes& parts, std::int32_t counter, CounterWidth width,
                             QByteArrayView ending)
{
    // A batch makes one or two names a file: each is written straight into one buffer
    // of its final size, with no piece of it made apart.
    const CounterText number(counter, width);
    const QByteArrayView extension =
        parts.customExtensionChosen ? QByteArrayView(parts.customExtension) : ending;
    const bool dot = parts.customExtensionChosen;
    QByteArray name(parts.initialCode.size() + number.size() + qsizetype(dot) + extension.size(),
                    Qt::Uninitialized);
    char* out = append(name.data(), parts.initialCode);
    out = number.writeTo(out);
    if (dot)
        *out++ = '.';
    append(out, extension);
    return name;
}

bool isNewName(const QByteArray& name, const NameBytes& parts, std::int32_t counter,
               CounterWidth width, const QByteArray& currentName)
{
    return isNewNameWithEnding(name, parts, counter, width, extensionView(currentName));
}

bool isNewNameWithEnding(const QByteArray& name, const NameBytes& parts, std::int32_t counter,
                         CounterWidth width, QByteArrayView ending)
{
    const CounterText number(counter, width);
    const QByteArrayView extension =
        parts.customExtensionChosen ? QByteArrayView(parts.customExtension) : ending;
    const bool dot = parts.customExtensionChosen;
    if (name.size() != parts.initialCode.size() + number.size() + qsizetype(dot) + extension.size())
        return false;
    // The size matches, so each part is where it would be written.
    const char* at = name.constData();
    if (!bytesAt(at, parts.initialCode) || !number.isAt(at += parts.initialCode.size()))
        return false;
    at += number.size();
    return (!dot || *at++ == '.') && bytesAt(at, extension);
}

} // namespace tavrel::engine
