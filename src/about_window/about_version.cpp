/*
 * Formats the two pieces of text that the about window's load step joins into one caption.
 */
#include "about_window/about_version.h"

namespace tavrel::about_window {

QString titleAndVersion(const platform::AppInfo& info)
{
    return QString::fromUtf8(info.title) + u' ' + QString::number(info.major) + u'.' +
           QString::number(info.minor);
}

QString buildPart(int revision)
{
    if (revision == 0)
        return {};
    // Padding never truncates: 42 becomes 042, while 1234 stays whole.
    return QStringLiteral(" (Build ") + QString::number(revision).rightJustified(3, u'0') + u')';
}

} // namespace tavrel::about_window
