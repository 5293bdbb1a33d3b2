/*
 * Sends byte texts to C streams by explicit length, so a zero byte inside one does not end it, and
 * builds the version line from kAppInfo's three numbers.
 */
#include "platform/files/program_output.h"

#include "platform/app_info.h"

namespace tavrel::platform {

void writeText(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
}

QByteArray versionLine(const char* program)
{
    return QByteArray(program) + ' ' + QByteArray::number(kAppInfo.major) + '.' +
           QByteArray::number(kAppInfo.minor) + '.' + QByteArray::number(kAppInfo.revision) + '\n';
}

} // namespace tavrel::platform
