/*
 * Words the outcome of looking for a numbered series in a folder: none found, one that has reached
 * its end, or the start that was chosen. File names pass through nameText before they are shown.
 */
#include "texts/series_texts.h"

#include "platform/files/file_name.h"

#include <QCoreApplication>

namespace tavrel::texts {

QString noSeriesMessage()
{
    return QCoreApplication::translate("SeriesTexts",
                                       "Nenhum nome da pasta é feito do código inicial e de "
                                       "algarismos: o início fica como está.");
}

QString seriesEndedMessage(const engine::FolderSeries& series)
{
    return QCoreApplication::translate("SeriesTexts",
                                       "A numeração da pasta não pode continuar: depois de %1 "
                                       "não há número de até 5 algarismos.")
        .arg(platform::nameText(series.highest));
}

QString seriesStartNote(const engine::FolderSeries& series, const QString& start)
{
    // Any state but Continues gets the wording for no series, which does not use the highest name.
    if (series.state != engine::FolderSeries::State::Continues)
        return QCoreApplication::translate("SeriesTexts",
                                           "Nenhum nome da pasta é feito do código inicial e "
                                           "de algarismos: o início é %1.")
            .arg(start);
    // Name and start go in with one arg() call, so a "%2" inside the file name is not taken for a
    // marker.
    return QCoreApplication::translate("SeriesTexts",
                                       "A numeração da pasta continua depois de %1: o início "
                                       "é %2.")
        .arg(platform::nameText(series.highest), start);
}

} // namespace tavrel::texts
