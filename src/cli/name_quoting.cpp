#include "cli/name_quoting.h"

#include "platform/files/file_name.h"

namespace tavrel::cli {
namespace {

bool needsQuoting(QByteArrayView name)
{
    // A name that starts like a quoted one is quoted too, so that no name reads as
    // another.
    if (name.startsWith("$'"))
        return true;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

} // namespace

QByteArray quotedName(QByteArrayView name)
{
    if (!needsQuoting(name))
        return name.toByteArray();
    static const char hex[] = "0123456789abcdef";
    QByteArray quoted = "$'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\'':
            quoted += "\\'";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                quoted += "\\x";
                quoted += hex[byte >> 4];
                quoted += hex[byte & 0xf];
            } else {
                quoted += c; // other bytes, invalid UTF-8 included, as they are
            }
        }
    }
    quoted += '\'';
    return quoted;
}

bool isValidUtf8(QByteArrayView bytes)
{
    // The name's text holds a replacement character for every invalid byte; valid
    // UTF-8 comes back unchanged.
    return platform::nameText(bytes).toUtf8() == bytes;
}

} // namespace tavrel::cli
