// The number a batch starts counting from, and the width it is written with: read once
// from the start field's text, where the leading zeros count for the width ("000" is 0 on
// three digits, "7" is 7 on one).
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace tavrel::engine {

// The number of digits the running number is written with. Grows, never shrinks,
// within one batch; 6 is the widest.
using CounterWidth = std::uint8_t;
inline constexpr CounterWidth kWidestCounter = 6;

struct StartNumber {
    // The most digits the start field holds.
    static constexpr int kMostDigits = 5;

    std::int32_t value = 0;
    CounterWidth width = 3;

    // 1 to kMostDigits plain decimal digits; nothing for any other text, the empty one
    // included (the fields replace that with their default before asking).
    static std::optional<StartNumber> fromText(QStringView text);

    // The number as the start field shows it: zero-padded to its width.
    QString text() const;

    friend bool operator==(const StartNumber&, const StartNumber&) = default;
};

} // namespace tavrel::engine
