// The undo journal reader against a plain reference reader written here: on any text
// both read the same journal, or both read none. A journal read writes back as a text
// that reads as the same journal, ended. The input is the journal's text.
#include "engine/undo_journal.h"
#include "fuzz_check.h"
#include "same_journal.h"

#include <QByteArray>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tavrel::engine;
using tavrel::platform::FileIdentity;
using tavrel::platform::FileTime;

namespace {

// Empty pieces are kept, so n separators give n + 1 pieces and an empty text gives one empty
// piece. "end " therefore splits into two fields, "end" and "", and a doubled blank shifts the
// count too: the exact field counts tested in referenceRead refuse stray blanks this way.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// The text must be a number as a whole and fit a signed 64-bit value; otherwise the result is
// false and value is 0.
bool number(const std::string& text, qint64& value)
{
    bool ok = false;
    value = QByteArray::fromStdString(text).toLongLong(&ok);
    return ok;
}

// A device or inode number: unsigned, its whole 64-bit range.
bool identityNumber(const std::string& text, quint64& value)
{
    bool ok = false;
    value = QByteArray::fromStdString(text).toULongLong(&ok);
    return ok;
}

// An empty name is refused like broken Base64. The value is overwritten even on failure, so
// callers use it only after true.
bool name(const std::string& text, QByteArray& value)
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    value = decoded.decoded;
    return decoded && !value.isEmpty();
}

// Seconds may be negative, but the nanoseconds must lie within one second, so each moment has one
// spelling.
bool time(const std::string& seconds, const std::string& nanoseconds, FileTime& value)
{
    return number(seconds, value.seconds) && number(nanoseconds, value.nanoseconds) &&
           value.nanoseconds >= 0 && value.nanoseconds <= 999999999;
}

// The reference: the whole text split into lines, then one pass over them.
std::optional<Journal> referenceRead(const std::string& text)
{
    std::vector<std::string> lines = splitAt(text, '\n');
    lines.pop_back(); // cut short, or empty after the last line feed
    // The piece after the last line feed is already gone, so a header whose fourth line lacks its
    // line feed counts three lines here and gives no journal.
    if (lines.size() < 4 || lines[0] != "tavrel-journal 1")
        return std::nullopt;
    Journal journal;
    const auto folder = splitAt(lines[1], ' ');
    const auto id = splitAt(lines[2], ' ');
    const auto mode = splitAt(lines[3], ' ');
    quint64 device = 0, inode = 0;
    FileTime born, started;
    // The size tests come before the fields they guard, as || stops at the first true one. A fault
    // in these header lines refuses the whole journal, whereas a fault in a later line only ends
    // the reading there.
    if (folder.size() != 2 || folder[0] != "folder" || !name(folder[1], journal.folder) ||
        (id.size() != 3 && id.size() != 5) || id[0] != "folder-id" ||
        !identityNumber(id[1], device) || !identityNumber(id[2], inode) ||
        (id.size() == 5 && !time(id[3], id[4], born)) || (mode.size() != 2 && mode.size() != 4) ||
        mode[0] != "mode" || (mode[1] != "rename" && mode[1] != "copy") ||
        (mode.size() == 4 && !time(mode[2], mode[3], started)))
        return std::nullopt;
    journal.folderId = {device, inode, {}, 0};
    if (id.size() == 5) {
        journal.folderId.bornSeconds = born.seconds;
        journal.folderId.bornNanoseconds = born.nanoseconds;
    }
    if (mode.size() == 4)
        journal.started = started;
    journal.copyMode = mode[1] == "copy";
    // Each break that leaves this loop keeps the events read so far. Fields are parsed into locals
    // first, so a refused line changes no step.
    for (size_t i = 4; i < lines.size(); ++i) {
        const auto f = splitAt(lines[i], ' ');
        if (f.size() == 1 && f[0] == "end") {
            journal.ended = true;
            break;
        }
        qint64 position = 0;
        // Bounded here, so the later casts of position to int lose nothing.
        if (f.size() < 2 || !number(f[1], position) || position < 0 || position > INT_MAX)
            break;
        if (f[0] == "group" && f.size() == 3) {
            qint64 count = 0;
            // The group's last position, position + count - 1, must fit an int too. With position
            // 2147483646 a count of 2 passes (1 > 1 is false), and a count of 3 is refused (2 >
            // 1).
            if (!number(f[2], count) || count < 2 || count > INT_MAX ||
                count - 1 > qint64(INT_MAX) - position)
                break;
            journal.groups[int(position)] = int(count);
            continue;
        }
        // Looked up anew for every line, because push_back below may move the steps and leave an
        // older pointer dangling.
        JournalStep* step = nullptr;
        for (JournalStep& known : journal.steps) {
            if (known.position == position)
                step = &known;
        }
        if (f[0] == "intent" && (f.size() == 4 || f.size() == 5)) {
            JournalStep made{int(position), {},           {},          false,
                             std::nullopt,  std::nullopt, std::nullopt};
            quint64 fileInode = 0;
            if (!name(f[2], made.oldName) || !name(f[3], made.newName) ||
                (f.size() == 5 && !identityNumber(f[4], fileInode)))
                break;
            if (f.size() == 5)
                made.inode = fileInode;
            // A second intent for a position replaces the step in its old place, dropping its
            // confirmation and any file identity recorded before.
            if (step)
                *step = made;
            else
                journal.steps.push_back(made);
            continue;
        }
        // The remaining events complete a step, so they need an earlier intent for their position.
        if (!step)
            break;
        if (f[0] == "renamed" && (f.size() == 2 || f.size() == 9) && !journal.copyMode) {
            // The short form only confirms; an identity from an earlier line stays.
            if (f.size() == 9) {
                quint64 dev = 0, ino = 0;
                qint64 size = 0;
                FileTime modified, changed;
                if (!identityNumber(f[2], dev) || !identityNumber(f[3], ino) ||
                    !number(f[4], size) || !time(f[5], f[6], modified) ||
                    !time(f[7], f[8], changed))
                    break;
                step->renamedAs = FileIdentity{dev, ino, size, modified, changed};
            }
            step->confirmed = true;
        } else if (f[0] == "publishing" && (f.size() == 6 || f.size() == 7) && journal.copyMode) {
            quint64 dev = 0, ino = 0;
            qint64 size = 0, ns = 0;
            FileTime modified;
            if (!identityNumber(f[2], dev) || !identityNumber(f[3], ino) || !number(f[4], size))
                break;
            // Seven fields give the time as seconds and nanoseconds, six give it as a single
            // count.
            if (f.size() == 7 ? !time(f[5], f[6], modified) : !number(f[5], ns))
                break;
            if (f.size() == 6) {
                // Nanoseconds since the epoch, the remainder counted upwards.
                modified.seconds = ns / 1000000000 - (ns % 1000000000 < 0 ? 1 : 0);
                // For ns = -1 the division gives 0 and the remainder is negative, so seconds
                // become -1 and nanoseconds 999999999, within the range time() demands.
                modified.nanoseconds = ns - modified.seconds * 1000000000;
            }
            // A repeated line replaces the identity and its change time, but leaves confirmed as
            // it was.
            step->copy = FileIdentity{dev, ino, size, modified, std::nullopt};
        } else if (f[0] == "copied" && (f.size() == 2 || f.size() == 4) && journal.copyMode &&
                   step->copy) {
            FileTime changed;
            if (f.size() == 4 && !time(f[2], f[3], changed))
                break;
            if (f.size() == 4)
                step->copy->changed = changed;
            step->confirmed = true;
        } else {
            // An unknown word, a wrong field count or an event of the other mode ends the reading.
            break;
        }
    }
    return journal;
}

bool same(const Journal& a, const Journal& b)
{
    return a.started == b.started && sameJournal(a, b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Journal> read = parseJournal(QByteArray::fromStdString(text));
    const std::optional<Journal> reference = referenceRead(text);
    FUZZ_CHECK(read.has_value() == reference.has_value());
    if (!read)
        return 0;
    // Both hold a journal here, since the check above made them agree and the return took the
    // empty case.
    FUZZ_CHECK(same(*read, *reference));
    for (const JournalStep& step : read->steps)
        FUZZ_CHECK(step.position >= 0 && !step.oldName.isEmpty() && !step.newName.isEmpty());

    // The text written from the journal read must come back as ended even if the input had no end
    // line, so the expectation is a copy with that flag set.
    Journal ended = *read;
    ended.ended = true;
    const std::optional<Journal> again = parseJournal(journalText(*read));
    FUZZ_CHECK(again && same(*again, ended));
    return 0;
}
