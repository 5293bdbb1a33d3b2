/*
 * Writes the marks of an undo one line at a time and reads them back by position, so that planUndo
 * can finish what an earlier undo began. MarksReader and UndoLogWriter::mark have to agree on the
 * fields of a line.
 */
#include "engine/undo_log.h"

#include "engine/undo_journal.h"
#include "platform/files/line_reader.h"

#include <QList>
#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace tavrel::engine {
namespace {

constexpr QByteArrayView kMagic = "tavrel-undo 1";

class MarksReader {
public:
    bool line(QByteArrayView text)
    {
        if (m_lines++ == 0)
            return text == kMagic;
        const QList<QByteArray> f = text.toByteArray().split(' ');
        const bool done = f[0] == "undone" && f.size() == 2;
        // Three shapes pass: "undone 5", "undoing 5", and "undoing 5" followed by a name and old
        // or new. An undone line with a name is refused.
        if (!done && ((f.size() != 2 && f.size() != 4) || f[0] != "undoing" ||
                      (f.size() == 4 && f[3] != "old" && f[3] != "new")))
            return false;
        bool ok = false;
        const qint64 position = f[1].toLongLong(&ok);
        if (!ok || position < 0 || position > INT_MAX)
            return false;
        UndoMark mark;
        mark.done = done;
        if (f.size() == 4) {
            const auto aside =
                QByteArray::fromBase64Encoding(f[2], QByteArray::AbortOnBase64DecodingErrors);
            if (!aside || aside.decoded.isEmpty())
                return false;
            mark = {aside.decoded, f[3] == "old", false};
        }
        marks[int(position)].push_back(mark);
        return true;
    }
    UndoMarks marks;

private:
    int m_lines = 0;
};

} // namespace

QByteArray undoLogPath(const QByteArray& journalPath)
{
    return journalPath + ".undo";
}

UndoMarks readUndoMarks(const QByteArray& path)
{
    MarksReader reader;
    const platform::LinesRead read =
        platform::readLines(path, kJournalLargest, kJournalLongestLine,
                            [&](QByteArrayView line) { return reader.line(line); });
    // Any other outcome of the read drops the marks collected up to then.
    return read == platform::LinesRead::Read ? std::move(reader.marks) : UndoMarks{};
}

UndoLogWriter::UndoLogWriter(const QByteArray& path)
    : m_file(path, platform::AppendFile::Open::NewOrExisting)
{
    if (!m_file.isOpen()) {
        m_error = m_file.error();
        return;
    }
    // A log of an undo cut off before is appended to: its marks still count.
    struct stat st {};
    // The first line goes only into an empty file. In the middle of a log it would be refused as a
    // mark, and the reader would stop before the marks after it.
    if (::fstat(m_file.descriptor(), &st) != 0)
        m_error = errno;
    else if (st.st_size == 0 && !m_file.append(kMagic.toByteArray() + '\n'))
        m_error = m_file.error();
}

void UndoLogWriter::mark(int position, const UndoMark& mark)
{
    // The first failure ends the writing for good, so no later mark is joined to a line cut short.
    if (m_error != 0)
        return;
    // One write a line: what was written is in the file even if the process dies next.
    QByteArray line = (mark.done ? "undone " : "undoing ") + QByteArray::number(position);
    // A mark that is done must have no hidden name, since the reader refuses such a line.
    if (!mark.aside.isEmpty())
        line += ' ' + mark.aside.toBase64() + (mark.fromOldName ? " old" : " new");
    if (!m_file.append(line + '\n'))
        m_error = m_file.error();
}

} // namespace tavrel::engine
