// How a new name is formed: initial code, running number of a fixed width, extension.
// Pure logic over the field texts and two integers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace tavrel::engine {

// The number of digits the running number is written with. Grows, never shrinks,
// within one batch; 6 is the widest.
using CounterWidth = std::uint8_t;
inline constexpr CounterWidth kWidestCounter = 6;

// What an empty start field is replaced with before a batch.
QString defaultStartText();

// The width a start text gives: its number of characters, so leading zeros count.
CounterWidth widthOfStartText(const QString& startText);

// Accepted unless the start number plus the file count exceeds the largest number that
// the start text's width holds. Conservative on purpose: start "000" with 1000 files is
// refused although 000 to 999 would fit. Also refused when the numbers would not stay
// below the largest value of the counter's 32-bit type.
bool capacityAccepted(const QString& startText, int fileCount);

// The counter's first value: the whole start text as a number, rounded; 0 when it is
// not a number that fits.
std::int32_t startNumber(const QString& startText);

// The width to write the counter with: the given one, widened step by step up to 6
// until the counter fits; nothing (overflow) when even 6 digits cannot hold it, or when
// the counter has reached its type's largest value.
std::optional<CounterWidth> widthForCounter(std::int32_t counter, CounterWidth width);

// The counter zero-padded to the width. A negative counter keeps its sign before the
// digits ("-05").
QByteArray numberText(std::int32_t counter, CounterWidth width);

// The file's own extension: its last "." and everything after it, exact bytes and
// letter case; empty when the name has no ".". A name whose only dot comes first
// (".perfil") is all extension.
QByteArray extensionPart(const QByteArray& name);

struct NameParts {
    QString initialCode;
    bool customExtensionChosen = false;
    QString customExtension;
};

// The parts as the bytes that go into a name, encoded once for a whole batch.
struct NameBytes {
    QByteArray initialCode;
    bool customExtensionChosen = false;
    QByteArray customExtension;

    static NameBytes from(const NameParts& parts);
};

// Initial code + number + extension part (or "." + custom extension, the dot kept even
// when the custom extension is empty). Texts go in as UTF-8; the current name's bytes
// are used as they are.
QByteArray newName(const NameParts& parts, std::int32_t counter, CounterWidth width,
                   const QByteArray& currentName);
QByteArray newName(const NameBytes& parts, std::int32_t counter, CounterWidth width,
                   const QByteArray& currentName);
// Whether newName gives exactly these bytes, found without making the new name: a batch
// checks each file's name against the one it planned for it, and keeps that one.
bool isNewName(const QByteArray& name, const NameBytes& parts, std::int32_t counter,
               CounterWidth width, const QByteArray& currentName);

} // namespace tavrel::engine
