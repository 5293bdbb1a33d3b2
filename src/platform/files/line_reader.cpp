/*
 * Reads a file in blocks and passes each line to a callback once its line feed is found. A line
 * that lies within one block is handed on as a view into the buffer; one cut by a block's end is
 * first joined in a carry-over string. Either view holds only during the callback.
 */
#include "platform/files/line_reader.h"

#include "platform/files/journal_file.h"

#include <QByteArray>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::platform {
namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QByteArray& path) : m_fd(openOwnFile(path)) {}
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

LinesRead readLines(const QByteArray& path, qint64 largestFile, qsizetype longestLine,
                    const std::function<bool(QByteArrayView)>& reader)
{
    const ReadOnlyFile file(path);
    struct stat st {};
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0)
        return LinesRead::Failed;
    if (st.st_size > largestFile)
        return LinesRead::TooLarge;
    QByteArray pending; // the start of a line the last block cut
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return LinesRead::Failed;
        // Whatever is still pending here had no line feed and is dropped.
        if (got == 0)
            return LinesRead::Read;
        // A file that grows while it is read is held to the same limit.
        total += got;
        if (total > largestFile)
            return LinesRead::TooLarge;
        const QByteArrayView block(buffer, got);
        qsizetype start = 0;
        for (qsizetype end = block.indexOf('\n'); end >= 0; end = block.indexOf('\n', start)) {
            const QByteArrayView piece = block.sliced(start, end - start);
            start = end + 1;
            // A line of exactly longestLine bytes still passes.
            if (pending.size() + piece.size() > longestLine)
                return LinesRead::Read;
            if (pending.isEmpty()) {
                if (!reader(piece))
                    return LinesRead::Read;
            } else {
                // Blocks "ab\ncd" and "e\n": "cd" waited in pending, so the reader now gets "cde".
                pending += piece;
                const bool more = reader(pending);
                pending.clear();
                if (!more)
                    return LinesRead::Read;
            }
        }
        // Copied because the next read overwrites the buffer.
        pending += block.sliced(start);
        // Without this check, a file with no line feeds would pile up in memory until largestFile.
        if (pending.size() > longestLine)
            return LinesRead::Read;
    }
}

} // namespace tavrel::platform
