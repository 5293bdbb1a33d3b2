/*
 * Holds the table of sort orders, turns orders into stored words and labels and back, and sorts
 * file positions by a chosen order. The small look-ups walk the table, while sortInOrder does the
 * sorting. It gives each position a Slot holding two integers made from the name's key or the
 * file's facts, and compares whole names only when those integers cannot settle a pair. The sorted
 * slots are then written back as positions.
 */
#include "engine/file_order.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace tavrel::engine {
namespace {

using Facts = OrderInfo::Facts;

// The first row is also what orderInfo and orderFromWord fall back to, so moving it changes what
// an unknown word means. The labels are only marked for translation here; orderLabel translates
// them when called, in the same context.
constexpr std::array<OrderInfo, 5> kOrders = {{
    {FileOrder::Alphabetical, u"alfabetica", QT_TRANSLATE_NOOP("FileOrder", "Alfabética"),
     Facts::None},
    {FileOrder::Natural, u"natural", QT_TRANSLATE_NOOP("FileOrder", "Alfabética, 2 antes de 10"),
     Facts::None},
    {FileOrder::DateTaken, u"foto", QT_TRANSLATE_NOOP("FileOrder", "Data da foto"), Facts::Dates},
    {FileOrder::Modified, u"modificacao", QT_TRANSLATE_NOOP("FileOrder", "Data de modificação"),
     Facts::Status},
    {FileOrder::Size, u"tamanho", QT_TRANSLATE_NOOP("FileOrder", "Tamanho"), Facts::Status},
}};

constexpr QStringView kReversedSuffix = u"-inversa";

// A position with the start of its key beside it, so that sorting compares integers
// and looks further only when two keys start alike.
struct Slot {
    // Compared as unsigned numbers, head[0] before head[1].
    quint64 head[2];
    quint32 position;
    // Set before the sort and carried along with the slot, since the natural keys stay in their
    // first order.
    quint32 index; // into the natural keys
    // When either slot of a pair has false here, both heads are skipped and the names are compared
    // instead.
    bool headsDecide;
};

// The year takes the top 24 bits and each smaller field a byte below it, so comparing two results
// compares the dates field by field. With the bias, year -1 becomes 8388607 and year 0 becomes
// 8388608, which keeps them in order. Nanoseconds have no room here and go into the second head.
quint64 packed(const platform::WallClock& when)
{
    // The year biased so that it stays positive; the other fields fit in their bytes.
    const quint64 year = quint64(qint64(when.year) + (qint64(1) << 23)) & 0xffffff;
    return year << 40 | quint64(when.month & 0xff) << 32 | quint64(when.day & 0xff) << 24 |
           quint64(when.hour & 0xff) << 16 | quint64(when.minute & 0xff) << 8 |
           quint64(when.second & 0xff);
}

void setFactHead(Slot& slot, FileOrder order, const OrderFacts& facts)
{
    slot.headsDecide = true;
    // Two zeros are the mark of an unknown file; the cases below add 1 where a real value could
    // otherwise equal it.
    slot.head[0] = slot.head[1] = 0;
    if (!facts.known)
        return; // a file gone since the listing: first, among the others gone
    switch (order) {
    case FileOrder::Size:
        // An empty file gets 1, so it sorts after a file that is gone, which has 0.
        slot.head[0] = quint64(std::max<qint64>(facts.size, 0)) + 1;
        break;
    case FileOrder::Modified:
        // Flipping the top bit keeps signed order in an unsigned number: -1 second becomes
        // 0x7fffffffffffffff and 0 becomes 0x8000000000000000, so times before 1970 sort first.
        slot.head[0] = quint64(facts.modifiedSeconds) ^ (quint64(1) << 63);
        slot.head[1] = quint64(facts.modifiedNanoseconds) + 1;
        break;
    case FileOrder::DateTaken:
        slot.head[0] = packed(facts.taken);
        // A negative nanosecond counts as 0, so such a date ties with the start of its second and
        // the names decide.
        slot.head[1] = quint64(std::max(facts.taken.nanosecond, 0)) + 1;
        break;
    case FileOrder::Alphabetical:
    case FileOrder::Natural:
        break;
    }
}

} // namespace

std::span<const OrderInfo> orderTable()
{
    return kOrders;
}

const OrderInfo& orderInfo(FileOrder order)
{
    for (const OrderInfo& info : kOrders) {
        if (info.order == order)
            return info;
    }
    return kOrders.front();
}

bool needsFacts(FileOrder order)
{
    return orderInfo(order).facts != Facts::None;
}

bool needsDates(FileOrder order)
{
    return orderInfo(order).facts == Facts::Dates;
}

QString orderWord(FileOrder order)
{
    return orderInfo(order).word.toString();
}

FileOrder orderFromWord(QStringView word)
{
    for (const OrderInfo& info : kOrders) {
        if (info.word == word)
            return info.order;
    }
    return kOrders.front().order;
}

bool isOrderWord(QStringView word)
{
    return std::any_of(kOrders.begin(), kOrders.end(),
                       [&](const OrderInfo& info) { return info.word == word; });
}

QStringList orderWords()
{
    QStringList words;
    for (const OrderInfo& info : kOrders)
        words << info.word.toString();
    return words;
}

QString orderSettingText(OrderChoice choice)
{
    return orderWord(choice.order) + (choice.reversed ? kReversedSuffix.toString() : QString());
}

OrderChoice orderChoiceFromSetting(QStringView text)
{
    OrderChoice choice;
    // The suffix comes off before the look-up: "tamanho-inversa" gives reversed and then looks up
    // "tamanho".
    if (text.endsWith(kReversedSuffix)) {
        choice.reversed = true;
        text.chop(kReversedSuffix.size());
    }
    // An unknown word also yields the first order, so the result is turned back into its word and
    // compared to tell the two apart.
    choice.order = orderFromWord(text);
    // An unknown value is the plain alphabetical order, not reversed either.
    if (text != orderWord(choice.order))
        return {};
    return choice;
}

QString orderLabel(FileOrder order)
{
    return QCoreApplication::translate("FileOrder", orderInfo(order).label);
}

QString reversedOrderLabel()
{
    return QCoreApplication::translate("FileOrder", "Ordem inversa");
}

QString manualOrderLabel()
{
    return QCoreApplication::translate("FileOrder", "Ordem manual");
}

// Positions may be a subset of the names, but each must be a valid index into them, and the key
// pointer of each name compared is followed without a check.
void sortInOrder(std::vector<quint32>& positions, OrderChoice choice,
                 std::span<const OrderedName> names, std::span<const OrderFacts> facts,
                 const platform::NameCollation& collation, size_t keep)
{
    FileOrder order = choice.order;
    // The facts are indexed by position, so they must cover all the names, not just the positions
    // given. The fallback changes only the order; a reversed choice stays reversed.
    if (needsFacts(order) && facts.size() < names.size())
        order = FileOrder::Alphabetical;

    // The natural order decides between names, and between photos taken in the same
    // instant (a burst in one second without sub-second stamps: IMG_9 before IMG_10).
    std::optional<NaturalKeys> natural;
    if (order == FileOrder::Natural || order == FileOrder::DateTaken) {
        std::vector<OrderedName> sorted;
        sorted.reserve(positions.size());
        // Copied in the order of the positions, so natural key i belongs to positions[i], the same
        // i each slot stores as its index.
        for (quint32 p : positions)
            sorted.push_back(names[p]);
        natural.emplace(collation, sorted);
    }

    std::vector<Slot> slots;
    slots.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const quint32 p = positions[i];
        Slot slot{{0, 0}, p, quint32(i), false};
        if (order == FileOrder::Alphabetical) {
            const platform::NameSortKey& key = *names[p].key;
            slot.head[0] = key.head[0];
            slot.head[1] = key.head[1];
            // A name whose key has `full` set is compared through the collation, never by its
            // heads.
            slot.headsDecide = !key.full;
        } else if (order == FileOrder::Natural) {
            const auto head = natural->head(i);
            slot.head[0] = head[0];
            slot.head[1] = head[1];
            slot.headsDecide = natural->hasHeads();
        } else {
            setFactHead(slot, order, facts[p]);
        }
        slots.push_back(slot);
    }

    const auto alphabetical = [&](quint32 a, quint32 b) {
        const OrderedName& na = names[a];
        const OrderedName& nb = names[b];
        return collation.compare(na.bytes, na.text, *na.key, nb.bytes, nb.text, *nb.key);
    };
    // Past equal heads: the natural order of the whole keys, then the alphabetical one.
    const auto tie = [&](const Slot& a, const Slot& b) {
        // Only the natural and date-taken orders have these keys; the others go straight to the
        // alphabetical comparison.
        if (natural) {
            if (int c = natural->compare(a.index, b.index); c != 0)
                return c;
        }
        return alphabetical(a.position, b.position);
    };
    const auto compare = [&](const Slot& a, const Slot& b) {
        if (a.headsDecide && b.headsDecide) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0] ? -1 : 1;
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1] ? -1 : 1;
        }
        return tie(a, b);
    };
    // Most sorts have heads for every name: their comparisons are two integer ones.
    const auto headsLess = [&](const Slot& a, const Slot& b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        return tie(a, b) < 0;
    };
    const auto cutAndSort = [&](auto less) {
        // nth_element brings the first `keep` slots to the front unsorted, so only those need
        // sorting: with 10000 files and a keep of 100, the final sort handles 100.
        if (slots.size() > keep) {
            std::nth_element(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(keep),
                             slots.end(), less);
            slots.resize(keep);
        }
        std::sort(slots.begin(), slots.end(), less);
    };
    // headsLess reads the heads without asking whether they decide, so a single slot that says no
    // sends the whole sort to compare.
    const bool allHeads =
        std::all_of(slots.begin(), slots.end(), [](const Slot& s) { return s.headsDecide; });
    // Reversing swaps the arguments, so the cut already works in the reversed order and ties are
    // reversed too: sizes 1, 2, 3 with a keep of 2 give 3, 2. Reversing the list after the cut
    // would give 2, 1.
    if (allHeads && !choice.reversed)
        cutAndSort(headsLess);
    else if (allHeads)
        cutAndSort([&](const Slot& a, const Slot& b) { return headsLess(b, a); });
    else if (!choice.reversed)
        cutAndSort([&](const Slot& a, const Slot& b) { return compare(a, b) < 0; });
    else
        cutAndSort([&](const Slot& a, const Slot& b) { return compare(b, a) < 0; });
    positions.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        positions[i] = slots[i].position;
}

} // namespace tavrel::engine
