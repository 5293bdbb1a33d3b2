#include "about_version.h"

#include "numbers.h"

namespace tavrel::about_window {

using platform::numberToText;

QString titleAndVersion(const platform::AppInfo& info)
{
    return QString::fromUtf8(info.title) + u' ' + numberToText(static_cast<long long>(info.major)) +
           u'.' + numberToText(static_cast<long long>(info.minor));
}

QString buildPart(int revision)
{
    if (revision == 0)
        return {};
    return QStringLiteral(" (Build ") +
           numberToText(static_cast<long long>(revision)).rightJustified(3, u'0') + u')';
}

} // namespace tavrel::about_window
