// File names on standard output: their exact bytes, or quoted the shell's $'…' way when
// they hold a newline, a tab or another control character, so that one file stays one
// line and its columns stay apart.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tavrel::cli {

QByteArray quotedName(QByteArrayView name);

// Whether the bytes are valid UTF-8, so that their text stands for them.
bool isValidUtf8(QByteArrayView bytes);

} // namespace tavrel::cli
