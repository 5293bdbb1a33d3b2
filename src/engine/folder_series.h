// The series a folder already holds: its names made of the initial code and a run of
// digits (MPQ0041.jpg, MPQ0041.CR2.xmp, MPQ0041), and the start that goes on after the
// highest of them with its width kept.
#pragma once

#include "engine/start_number.h"

#include <QByteArray>
#include <QStringView>
#include <span>

namespace tavrel::engine {

struct FolderSeries {
    enum class State {
        Continues, // next is the number after the highest
        None,      // no name of the folder is made of the code and digits
        Ended,     // the number after the highest does not fit the start's five digits
    };
    State state = State::None;
    StartNumber next;   // for Continues
    QByteArray highest; // the name of the highest, for Continues and Ended
};

// The series among the names, compared as the folder compares them: letter case aside
// where the folder's names ignore case. A name counts when it is the code, then digits,
// then nothing or a "." and anything. The highest number wins; of equal numbers, the
// widest writing.
FolderSeries seriesAmong(std::span<const QByteArray> names, QStringView code, bool caseInsensitive);

// The series among every entry of the folder, as one read finds them; a folder that
// cannot be read holds none.
FolderSeries readFolderSeries(const QByteArray& folder, QStringView code);

} // namespace tavrel::engine
