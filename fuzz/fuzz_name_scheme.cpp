// The name scheme through the engine's interface: a start text, a file count, an
// initial code, a custom extension and a current name, as the batch uses them. The
// counter never passes its type's range, the width never shrinks, and a new name holds a
// "/" or NUL only where the code, the extension or the current name's extension did.
#include "engine/name_scheme.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>

using namespace tavrel::engine;

namespace {

QString textOf(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool holdsSeparatorOrNul(const QByteArray& bytes)
{
    return bytes.contains('/') || bytes.contains('\0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString startText = textOf(input.ConsumeRandomLengthString(24));
    const int fileCount = input.ConsumeIntegralInRange<int>(0, 40000);
    // How many numbers each file finds taken before one is free.
    const int takenEach = input.ConsumeIntegralInRange<int>(0, 3);
    NameParts parts;
    parts.initialCode = textOf(input.ConsumeRandomLengthString(40));
    parts.customExtensionChosen = input.ConsumeBool();
    parts.customExtension = textOf(input.ConsumeRandomLengthString(16));
    const std::string current = input.ConsumeRemainingBytesAsString();
    const QByteArray currentName(current.data(), static_cast<qsizetype>(current.size()));

    const std::optional<StartNumber> start = StartNumber::fromText(startText);
    if (!start) {
        // Only what the start field can hold is a start: 1 to 5 plain digits.
        FUZZ_CHECK(startText.isEmpty() || startText.size() > StartNumber::kMostDigits ||
                   std::any_of(startText.begin(), startText.end(),
                               [](QChar c) { return c < u'0' || c > u'9'; }));
        return 0;
    }
    FUZZ_CHECK(start->text() == startText);
    if (!capacityAccepted(*start, fileCount))
        return 0;

    // The batch's loop: every number a file tries is checked for a width first; the
    // counter steps on after a taken name and after each file.
    std::int32_t counter = start->value;
    std::optional<CounterWidth> width = start->width;
    const NameBytes bytes = NameBytes::from(parts);
    const bool partsHoldOne =
        holdsSeparatorOrNul(bytes.initialCode) ||
        (bytes.customExtensionChosen ? holdsSeparatorOrNul(bytes.customExtension)
                                     : holdsSeparatorOrNul(extensionPart(currentName)));
    // Only the first and last few files: the rest repeat them.
    for (int file = 0; file < fileCount; ++file) {
        const bool looked = file < 3 || file >= fileCount - 3;
        for (int attempt = 0; attempt <= takenEach; ++attempt) {
            const std::optional<CounterWidth> fitting = widthForCounter(counter, *width);
            if (!fitting)
                return 0; // the overflow stop
            FUZZ_CHECK(*fitting >= *width);
            width = fitting;
            if (looked) {
                const QByteArray name = newName(bytes, counter, *width, currentName);
                FUZZ_CHECK(name == newName(parts, counter, *width, currentName));
                FUZZ_CHECK(isNewName(name, bytes, counter, *width, currentName));
                FUZZ_CHECK(!isNewName(name + 'x', bytes, counter, *width, currentName));
                if (counter < std::numeric_limits<std::int32_t>::max())
                    FUZZ_CHECK(!isNewName(name, bytes, counter + 1, *width, currentName));
                FUZZ_CHECK(name.startsWith(bytes.initialCode));
                FUZZ_CHECK(numberText(counter, *width).size() >= *width);
                if (!partsHoldOne)
                    FUZZ_CHECK(!holdsSeparatorOrNul(name));
            }
            if (attempt < takenEach) {
                FUZZ_CHECK(counter < std::numeric_limits<std::int32_t>::max());
                ++counter;
            }
        }
        FUZZ_CHECK(counter < std::numeric_limits<std::int32_t>::max());
        ++counter;
    }
    return 0;
}
