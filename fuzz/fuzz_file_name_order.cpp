// The found-files order is a strict weak ordering (here a total one) on any three
// names, also names that are not valid UTF-8: irreflexive, asymmetric, transitive, and
// names that are not ordered either way are the same name. The input is three names
// separated by NUL bytes.
#include "fuzz_check.h"
#include "platform/files/file_name.h"
#include "platform/files/name_collation.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

using tavrel::platform::FileName;
using tavrel::platform::NameCollation;
using tavrel::platform::NameSortKey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    // The order of the user's locale, with its sort keys made once per name, as a listing
    // makes them.
    static const std::shared_ptr<const NameCollation> collation = NameCollation::forCurrentLocale();
    FileName names[3];
    NameSortKey keys[3];
    for (int i = 0; i < 3; ++i) {
        names[i] = FileName::fromBytes(i < parts.size() ? parts[i] : QByteArray());
        keys[i] = collation->key(names[i]);
    }
    const auto keyOf = [&](const FileName& name) -> const NameSortKey& {
        return keys[&name - names];
    };
    const auto less = [&](const FileName& a, const FileName& b) {
        return collation->less(a, keyOf(a), b, keyOf(b));
    };
    checkTotalOrder(names, less);
    return 0;
}
