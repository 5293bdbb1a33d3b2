// How a new name is formed: initial code, running number of a fixed width, extension.
// Pure logic over the field texts and two integers.
#pragma once

#include "engine/start_number.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace tavrel::engine {

// Accepted unless the start number plus the file count exceeds 99.999 % of 10 to the
// power of the start's width, rounded down. Conservative on purpose: start "000" with
// 1000 files is refused although 000 to 999 would fit.
bool capacityAccepted(StartNumber start, qsizetype fileCount);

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
// The same with the ending the name keeps given (a companion file keeps all that follows
// its group's stem, ".CR2.xmp" say) in place of the extension part.
QByteArray newNameWithEnding(const NameBytes& parts, std::int32_t counter, CounterWidth width,
                             QByteArrayView ending);
// Whether newName gives exactly these bytes, found without making the new name: a batch
// checks each file's name against the one it planned for it, and keeps that one.
bool isNewName(const QByteArray& name, const NameBytes& parts, std::int32_t counter,
               CounterWidth width, const QByteArray& currentName);
bool isNewNameWithEnding(const QByteArray& name, const NameBytes& parts, std::int32_t counter,
                         CounterWidth width, QByteArrayView ending);

} // namespace tavrel::engine
