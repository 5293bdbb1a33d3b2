/*
 * Finds the highest number that follows a given code in a folder's file names and works out the
 * number to continue with. Each name is parsed on its own, the largest value wins, and the next
 * number keeps the winner's digit width. On a case-insensitive folder both code and names are
 * folded before they are compared.
 */
#include "engine/folder_series.h"

#include "platform/files/folder_snapshot.h"

#include <QString>
#include <vector>

namespace tavrel::engine {
namespace {

// The largest number the start field holds.
constexpr std::int64_t kLargestStart = 99999;
// More significant digits than this are past every start, whatever their value.
constexpr int kDigitsCounted = 12;

struct SeriesNumber {
    std::int64_t value = -1; // -1: the name is not of the series
    int width = 0;           // the digits written, leading zeros included
};

// With the code "IMG_", "IMG_0042.jpg" gives value 42 and width 4. The digits must run to a dot or
// the end of the name, so "IMG_42a.jpg" is not of the series.
SeriesNumber numberIn(const QByteArray& name, const QByteArray& code)
{
    if (!name.startsWith(code))
        return {};
    qsizetype at = code.size();
    const qsizetype first = at;
    std::int64_t value = 0;
    int significant = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        if (significant > 0 || name[at] != '0')
            ++significant;
        // Growth stops after 12 significant digits, so value can't overflow however long the name
        // is.
        if (significant <= kDigitsCounted)
            value = value * 10 + (name[at] - '0');
    }
    if (at == first || (at < name.size() && name[at] != '.'))
        return {};
    return {significant > kDigitsCounted ? std::int64_t(1) << 62 : value, int(at - first)};
}

} // namespace

FolderSeries seriesAmong(std::span<const QByteArray> names, QStringView code, bool caseInsensitive)
{
    const QByteArray codeBytes =
        caseInsensitive ? platform::foldedName(code.toUtf8()) : code.toUtf8();
    FolderSeries series;
    SeriesNumber best;
    for (const QByteArray& name : names) {
        const SeriesNumber number =
            numberIn(caseInsensitive ? platform::foldedName(name) : name, codeBytes);
        if (number.value < 0)
            continue;
        // At equal values the wider spelling wins: "0042" beats "42". The name is kept as given,
        // not folded.
        if (number.value > best.value ||
            (number.value == best.value && number.width > best.width)) {
            best = number;
            series.highest = name;
        }
    }
    if (best.value < 0)
        return series;
    const std::int64_t next = best.value + 1;
    const int nextDigits = int(QByteArray::number(qint64(next)).size());
    // After "0099" comes 100 in width 4; after "99", 100 in width 3.
    const int width = std::max(best.width, nextDigits);
    // A highest number of 99999 ends the series, as does a width beyond the field's digits;
    // highest is still filled in.
    if (next > kLargestStart || width > StartNumber::kMostDigits) {
        series.state = FolderSeries::State::Ended;
        return series;
    }
    series.state = FolderSeries::State::Continues;
    series.next = {std::int32_t(next), CounterWidth(width)};
    return series;
}

FolderSeries readFolderSeries(const QByteArray& folder, QStringView code)
{
    const std::optional<platform::FolderSnapshot> snapshot = platform::takeFolderSnapshot(folder);
    // An unreadable folder gives the same result as one without any name of the series.
    if (!snapshot)
        return {};
    std::vector<QByteArray> names;
    names.reserve(snapshot->entries.size());
    for (const platform::SnapshotEntry& entry : snapshot->entries)
        names.push_back(entry.name);
    return seriesAmong(names, code, snapshot->caseInsensitive);
}

} // namespace tavrel::engine
