// The number readers: no undefined behaviour on any text, and the readers agree with
// one another. The input is the text, as UTF-8.
#include "engine/numbers.h"
#include "engine/start_number.h"
#include "fuzz_check.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace tavrel::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const std::optional<double> number = textToNumber(text);
    FUZZ_CHECK(isNumber(text) == number.has_value());
    if (number)
        FUZZ_CHECK(std::isfinite(*number));

    // A whole number is the number, rounded: never more than half away from it.
    const std::optional<int> whole = textToWholeNumber(text);
    if (whole) {
        FUZZ_CHECK(number);
        FUZZ_CHECK(std::fabs(*number - *whole) <= 0.5);
    }

    // Plain digits of a length that fits 32 bits read the same in every reader, the
    // start field's own included.
    if (isPlainDigits(text) && text.size() <= 9) {
        const int digits = text.toInt();
        FUZZ_CHECK(whole && *whole == digits);
        if (const std::optional<StartNumber> start = StartNumber::fromText(text))
            FUZZ_CHECK(start->value == digits && start->width == text.size());
        else
            FUZZ_CHECK(text.size() > StartNumber::kMostDigits);
    }

    // The input's first bytes as a double: its text never has a leading blank, and a
    // whole value of plain size reads back as itself.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            const QString written = numberToText(value);
            FUZZ_CHECK(!written.isEmpty() && !written.front().isSpace());
            if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
                FUZZ_CHECK(textToNumber(written) == value);
        }
    }
    return 0;
}
