#include "cli/list_order.h"

#include <algorithm>

namespace tavrel::cli {
namespace {

using OrderFunction = void (*)(engine::FolderListing&, std::vector<quint32>&);

struct NamedOrder {
    const char* name;
    OrderFunction apply;
};

// The listing already gives the found-files (alphabetical) order.
void alphabetical(engine::FolderListing&, std::vector<quint32>&) {}

// One row per order: a new order is one function and one row.
constexpr NamedOrder kOrders[] = {
    {"alfabetica", alphabetical},
};

const NamedOrder* findOrder(const QString& name)
{
    for (const NamedOrder& order : kOrders) {
        if (name == QLatin1StringView(order.name))
            return &order;
    }
    return nullptr;
}

} // namespace

QStringList orderNames()
{
    QStringList names;
    for (const NamedOrder& order : kOrders)
        names << QString::fromLatin1(order.name);
    return names;
}

bool isKnownOrder(const QString& name)
{
    return findOrder(name) != nullptr;
}

bool isComingOrder(const QString& name)
{
    for (const char* coming : {"natural", "foto", "modificacao", "tamanho"}) {
        if (name == QLatin1StringView(coming))
            return !isKnownOrder(name);
    }
    return false;
}

void applyOrder(const QString& name, bool reverse, engine::FolderListing& listing,
                std::vector<quint32>& positions)
{
    if (const NamedOrder* order = findOrder(name))
        order->apply(listing, positions);
    if (reverse)
        std::reverse(positions.begin(), positions.end());
}

} // namespace tavrel::cli
