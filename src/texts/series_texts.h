// The words for continuing a folder's numbering: the start taken, no series to go on
// from, or a series at its end.
#pragma once

#include "engine/folder_series.h"

#include <QString>

namespace tavrel::texts {

// The folder holds no name made of the initial code and digits: the start stays as it is.
QString noSeriesMessage();
// The series cannot go on: the number after its highest name does not fit.
QString seriesEndedMessage(const engine::FolderSeries& series);
// tavrel-cli's line on the start it took: after the series' highest name, or, with no
// series, the default start.
QString seriesStartNote(const engine::FolderSeries& series, const QString& start);

} // namespace tavrel::texts
