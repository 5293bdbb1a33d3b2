// The orders the found-files list, and so the batch's numbers, can follow: by name
// (alphabetical or natural), by the date a picture was taken, by modification date or by
// size, each one also reversed.
#pragma once

#include "engine/natural_order.h"
#include "platform/files/file_facts.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <vector>

namespace tavrel::engine {

enum class FileOrder { Alphabetical, Natural, DateTaken, Modified, Size };

struct OrderChoice {
    FileOrder order = FileOrder::Alphabetical;
    bool reversed = false;

    friend bool operator==(const OrderChoice&, const OrderChoice&) = default;
};

// What the program knows of each order: the one place an order is spelt. The window's
// order menu, tavrel-cli's values, its help and its completion are made from it.
struct OrderInfo {
    FileOrder order;
    // The stable word that names the order in the settings and on the command line.
    QStringView word;
    // The source text of the label the user sees, translated in the context "FileOrder".
    const char* label;
    // What the order reads of every file before it can sort: nothing (the names decide),
    // the files' status (sizes and times), or their status and the date a photo was taken.
    enum class Facts { None, Status, Dates } facts;
};

// Every order, in the order the menu and the help show them; the first is the default.
std::span<const OrderInfo> orderTable();
const OrderInfo& orderInfo(FileOrder order);

// Whether the order sorts by facts read from the files, and whether those hold dates taken.
bool needsFacts(FileOrder order);
bool needsDates(FileOrder order);

// The word that names an order on the command line and in the settings. An unknown word,
// or none, is the alphabetical order; isOrderWord tells a known one.
QString orderWord(FileOrder order);
FileOrder orderFromWord(QStringView word);
bool isOrderWord(QStringView word);
// Every order's word, in the table's order.
QStringList orderWords();
// The stored setting: the order's word, with "-inversa" after it when reversed.
QString orderSettingText(OrderChoice choice);
OrderChoice orderChoiceFromSetting(QStringView text);

// The texts the user sees for the orders and for the reversal.
QString orderLabel(FileOrder order);
QString reversedOrderLabel();
// The order the user sets by hand, moving files in the preview: a state of the list, not
// an order of the table, so neither stored nor given on the command line.
QString manualOrderLabel();

// What the orders by date and size know of a file, read beside the listing.
struct OrderFacts {
    bool known = false; // false: the file could not be read (gone since the listing)
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    // The date taken; when the file has none (or its metadata cannot be read), its
    // modification time as the local wall clock showed it, and takenStandIn is set.
    platform::WallClock taken;
    bool takenStandIn = true;
};

// Sorts the positions (indexes into names and facts) into the chosen order and keeps the
// first `keep` of them in that order: when there are more, cut with nth_element first,
// then the part kept sorted. Equal keys (the same size, the same date) fall back to the
// alphabetical order, which ends with the exact bytes: the order is total and the same
// every time; reversed, the whole order is reversed. Photos of the same date taken, to
// the sub-second stamp when they have one, follow the natural order of their names
// first (a burst shot in one second: IMG_9 before IMG_10). The orders by date and size need
// facts for every position: without them (an empty span) the names alone decide.
void sortInOrder(std::vector<quint32>& positions, OrderChoice choice,
                 std::span<const OrderedName> names, std::span<const OrderFacts> facts,
                 const platform::NameCollation& collation, size_t keep);

} // namespace tavrel::engine
