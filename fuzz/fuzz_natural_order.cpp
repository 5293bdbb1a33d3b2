// The natural order is a strict weak ordering (here a total one) on any three names: the
// names of printable ASCII get byte keys and the others the collation's keys, and a pair
// of each kind is compared the second way, so transitivity across the three also checks
// that the two kinds of keys agree. The input is three names separated by NUL bytes.
#include "engine/natural_order.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

using tavrel::platform::FileName;
using tavrel::platform::NameCollation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    static const NameCollation collation(QLocale(QLocale::Portuguese, QLocale::Brazil));
    FileName names[3];
    for (int i = 0; i < 3; ++i)
        names[i] = FileName::fromBytes(i < parts.size() ? parts[i].left(255) : QByteArray());
    const auto less = [&](const FileName& a, const FileName& b) {
        return tavrel::engine::naturalCompare(collation, a, b) < 0;
    };
    checkTotalOrder(names, less);
    return 0;
}
