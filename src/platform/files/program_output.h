// What both programs write on their standard streams themselves: a whole text at once,
// and the version line of --version.
#pragma once

#include <QByteArray>
#include <cstdio>

namespace tavrel::platform {

// Writes the bytes as they are and flushes the stream, so that the text is out before
// the program goes on (or ends).
void writeText(std::FILE* stream, const QByteArray& text);

// "<program> 1.0.0" and a line feed, from the build's version.
QByteArray versionLine(const char* program);

} // namespace tavrel::platform
