// Reading a text file line by line as a stream, so that a file of any size costs no
// more memory than its longest line.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <functional>

namespace tavrel::platform {

enum class LinesRead {
    Read,     // every whole line was handed on, or the reader asked to stop
    TooLarge, // the file is, or grew while read, larger than the limit: drop what came
    Failed,   // the file could not be opened or read
};

// Hands each whole line of the file (a regular file of this user's own only: a link, a
// FIFO or another user's file counts as one that cannot be read), without its line feed, to the
// reader, in order; a last line without its line feed was cut short and is left out. The reader
// returns false to stop. A line longer than longestLine bytes stops the reading as well, as if the
// file ended before it.
LinesRead readLines(const QByteArray& path, qint64 largestFile, qsizetype longestLine,
                    const std::function<bool(QByteArrayView)>& reader);

} // namespace tavrel::platform
