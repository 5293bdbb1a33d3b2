/*
 * Turns the events of a batch into journal lines and reads such lines back into a Journal. The
 * append functions build the text, JournalWriter puts it into the file, and JournalReader checks
 * each line with the small parsers at the top, so a change to the fields of a line has to be made
 * on both sides. Intents and announced copies are written at once, while confirmations wait in
 * memory for the next write. The first error closes the writer: m_open turns false, nothing more
 * is written, and that error is the one kept.
 */
#include "engine/undo_journal.h"

#include <QList>
#include <cerrno>
#include <charconv>
#include <climits>

namespace tavrel::engine {
namespace {

// The first line has to equal this byte for byte, so a journal with another number after the name
// is refused whole.
constexpr QByteArrayView kMagic = "tavrel-journal 1";
constexpr qint64 kNsPerSecond = 1000000000;

// An empty field, one with letters in it or one beyond 64 bits gives nothing, so damage is not
// mistaken for the value 0.
std::optional<qint64> number(QByteArrayView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Devices and inodes are written as the unsigned 64-bit numbers they are: their whole
// range, 2^63 and above included, reads back.
std::optional<quint64> identityNumber(QByteArrayView text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

std::optional<QByteArray> name(QByteArrayView text)
{
    // The strict decoding refuses a character outside the alphabet instead of skipping it, which
    // would turn a damaged name into a different one. An empty name is damage as well, as no file
    // has one.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

std::optional<platform::FileTime> fileTime(QByteArrayView seconds, QByteArrayView nanoseconds)
{
    const auto s = number(seconds), ns = number(nanoseconds);
    // Nanoseconds stay within 0..999,999,999, so that each moment has just one form.
    if (!s || !ns || *ns < 0 || *ns >= kNsPerSecond)
        return std::nullopt;
    return platform::FileTime{*s, *ns};
}

// The modification time as journals of earlier versions wrote it: nanoseconds since
// the epoch in one field.
std::optional<platform::FileTime> fileTime(QByteArrayView nanosecondsSinceEpoch)
{
    const auto ns = number(nanosecondsSinceEpoch);
    if (!ns)
        return std::nullopt;
    // Division rounds towards zero, which leaves a negative rest for times before the epoch. For
    // -1 ns it gives 0 s and a rest of -1, which the correction turns into -1 s and 999,999,999
    // ns.
    qint64 seconds = *ns / kNsPerSecond, rest = *ns % kNsPerSecond;
    if (rest < 0) {
        --seconds;
        rest += kNsPerSecond;
    }
    return platform::FileTime{seconds, rest};
}

// Appends a blank and the number in decimal, written on the stack: a journal line holds
// several numbers, and a batch writes a few lines a file.
template <typename Number> void appendNumber(QByteArray& line, Number value)
{
    // The blank and the longest 64-bit number, 20 characters with its sign, take 21 bytes, so
    // to_chars cannot run out of room and its error code needs no check.
    char digits[24];
    digits[0] = ' ';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, value).ptr;
    line.append(digits, end - digits);
}

void appendTime(QByteArray& line, const platform::FileTime& time)
{
    appendNumber(line, time.seconds);
    appendNumber(line, time.nanoseconds);
}

// Writes the four lines in the order in which header() counts them. An unknown birth or start time
// is left out, not written as 0: the reader tells by the number of fields, 3 or 5 for the folder,
// 2 or 4 for the mode.
QByteArray headerText(const QByteArray& folder, const platform::FolderIdentity& folderId,
                      bool copyMode, const std::optional<platform::FileTime>& started)
{
    QByteArray text = kMagic.toByteArray() + "\nfolder " + folder.toBase64() + "\nfolder-id " +
                      QByteArray::number(folderId.device) + ' ' +
                      QByteArray::number(folderId.inode);
    if (folderId.bornSeconds)
        appendTime(text, {*folderId.bornSeconds, folderId.bornNanoseconds});
    text += QByteArray("\nmode ") + (copyMode ? "copy" : "rename");
    if (started)
        appendTime(text, *started);
    return text + '\n';
}

void appendGroup(QByteArray& lines, int position, int count)
{
    lines += "group";
    appendNumber(lines, position);
    appendNumber(lines, count);
    lines += '\n';
}

// Appends a blank and the name in base64 (the standard alphabet, padded), encoded
// straight into the line: a block of intents writes two names a file, and a byte
// array made for each would cost more than its encoding.
void appendName(QByteArray& line, const QByteArray& name)
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qsizetype start = line.size();
    // Each group of three bytes, a partial one included, takes four characters: a name of 4 bytes
    // needs (4 + 2) / 3 * 4 = 8, and one more for the blank. The code below fills exactly this
    // room.
    line.resize(start + 1 + (name.size() + 2) / 3 * 4);
    char* out = line.data() + start;
    *out++ = ' ';
    // Read as unsigned: a plain char above 127 may be negative, and widening it would set bits
    // that belong to the other bytes.
    const auto* in = reinterpret_cast<const unsigned char*>(name.constData());
    qsizetype left = name.size();
    // Three bytes make 24 bits, cut into four indexes of 6 bits: "Man" becomes "TWFu". The topmost
    // index needs no mask, as nothing stands above it.
    for (; left >= 3; in += 3, left -= 3) {
        const quint32 triple = quint32(in[0]) << 16 | quint32(in[1]) << 8 | in[2];
        *out++ = kAlphabet[triple >> 18];
        *out++ = kAlphabet[(triple >> 12) & 63];
        *out++ = kAlphabet[(triple >> 6) & 63];
        *out++ = kAlphabet[triple & 63];
    }
    // The bytes that are missing count as zero bits, and '=' fills the places they would have had:
    // "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (left > 0) {
        const quint32 triple = quint32(in[0]) << 16 | (left == 2 ? quint32(in[1]) << 8 : 0);
        *out++ = kAlphabet[triple >> 18];
        *out++ = kAlphabet[(triple >> 12) & 63];
        *out++ = left == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
        *out++ = '=';
    }
}

void appendIntent(QByteArray& lines, int position, const QByteArray& oldName,
                  const QByteArray& newName, const std::optional<quint64>& inode)
{
    lines += "intent";
    appendNumber(lines, position);
    appendName(lines, oldName);
    appendName(lines, newName);
    if (inode)
        appendNumber(lines, *inode);
    lines += '\n';
}

// The copy's change time is not part of this line: the reader leaves it unset until the copied
// line brings it.
void appendPublishing(QByteArray& lines, int position, const platform::FileIdentity& copy)
{
    lines += "publishing";
    appendNumber(lines, position);
    appendNumber(lines, copy.device);
    appendNumber(lines, copy.inode);
    appendNumber(lines, copy.size);
    appendTime(lines, copy.modified);
    lines += '\n';
}

QByteArray publishingText(int position, const platform::FileIdentity& copy)
{
    QByteArray line;
    appendPublishing(line, position, copy);
    return line;
}

void appendRenamed(QByteArray& lines, int position,
                   const std::optional<platform::FileIdentity>& file)
{
    lines += "renamed";
    appendNumber(lines, position);
    if (file) {
        appendNumber(lines, file->device);
        appendNumber(lines, file->inode);
        appendNumber(lines, file->size);
        appendTime(lines, file->modified);
        // An unset change time is written as a default FileTime, since the reader takes 2 or 9
        // fields and nothing between. It reads back as a time that is set.
        appendTime(lines, file->changed.value_or(platform::FileTime{}));
    }
    lines += '\n';
}

QByteArray renamedText(int position, const std::optional<platform::FileIdentity>& file)
{
    QByteArray line;
    appendRenamed(line, position, file);
    return line;
}

QByteArray copiedText(int position, const std::optional<platform::FileTime>& changed)
{
    QByteArray line = "copied";
    appendNumber(line, position);
    if (changed)
        appendTime(line, *changed);
    return line + '\n';
}

} // namespace

bool JournalReader::line(QByteArrayView text)
{
    if (m_stopped)
        return false;
    // header() and event() see m_lines as the index of the current line, from 0, so it is counted
    // up only after the call. A stop is final: lines after a damaged one are not looked at, even
    // if they are whole.
    const bool goOn = m_lines < 4 ? header(text) : event(text);
    ++m_lines;
    m_stopped = !goOn;
    return goOn;
}

bool JournalReader::header(QByteArrayView text)
{
    // The split keeps empty fields, so a doubled blank changes the number of fields and the line
    // is refused.
    const QList<QByteArray> fields = text.toByteArray().split(' ');
    switch (m_lines) {
    case 0:
        return text == kMagic;
    case 1: {
        const auto folderName =
            fields.size() == 2 && fields[0] == "folder" ? name(fields[1]) : std::nullopt;
        if (folderName)
            m_journal.folder = *folderName;
        return folderName.has_value();
    }
    case 2: {
        if ((fields.size() != 3 && fields.size() != 5) || fields[0] != "folder-id")
            return false;
        const auto device = identityNumber(fields[1]);
        const auto inode = identityNumber(fields[2]);
        if (!device || !inode)
            return false;
        m_journal.folderId = {quint64(*device), quint64(*inode), {}, 0};
        if (fields.size() == 5) {
            const auto born = fileTime(fields[3], fields[4]);
            if (!born)
                return false;
            m_journal.folderId.bornSeconds = born->seconds;
            m_journal.folderId.bornNanoseconds = born->nanoseconds;
        }
        return true;
    }
    default:
        if ((fields.size() != 2 && fields.size() != 4) || fields[0] != "mode" ||
            (fields[1] != "rename" && fields[1] != "copy"))
            return false;
        m_journal.copyMode = fields[1] == "copy";
        if (fields.size() == 4) {
            m_journal.started = fileTime(fields[2], fields[3]);
            if (!m_journal.started)
                return false;
        }
        // Set only by the fourth line: a journal cut off before it gives nothing, while one cut
        // off right after it gives a journal without steps.
        m_headerRead = true;
        return true;
    }
}

bool JournalReader::event(QByteArrayView text)
{
    const QList<QByteArray> f = text.toByteArray().split(' ');
    // The end line returns false just as a damaged one does; only the ended flag tells the two
    // apart.
    if (f[0] == "end" && f.size() == 1) {
        m_journal.ended = true;
        return false;
    }
    const auto position = f.size() >= 2 ? number(f[1]) : std::nullopt;
    // A position outside what a list holds is damage, not another position.
    if (!position || *position < 0 || *position > INT_MAX)
        return false;
    const int at = static_cast<int>(*position);
    if (f[0] == "group" && f.size() == 3) {
        // Reckoned in 64 bits. At position 0 the first limit comes to 2,147,483,648, more than an
        // int holds, hence the second one. At position 2,147,483,647 it comes to 1, so no group
        // can start there.
        const auto count = number(f[2]);
        // The group's last position is a position too.
        if (!count || *count < 2 || *count > qint64(INT_MAX) - *position + 1 || *count > INT_MAX)
            return false;
        m_journal.groups[at] = static_cast<int>(*count);
        return true;
    }
    if (f[0] == "intent" && (f.size() == 4 || f.size() == 5)) {
        const auto oldName = name(f[2]);
        const auto newName = name(f[3]);
        const auto inode = f.size() == 5 ? identityNumber(f[4]) : std::nullopt;
        if (!oldName || !newName || (f.size() == 5 && !inode))
            return false;
        // The map holds an index, as push_back may move the steps. Intents for positions 0, 1 and
        // 0 again give two steps, with 0 still first but under the names of its last intent. The
        // whole step is overwritten, so a confirmation or copy of the earlier attempt goes too.
        const auto [found, added] = m_stepOf.try_emplace(at, m_journal.steps.size());
        if (added)
            m_journal.steps.push_back({});
        // A later intent for the same file replaces an attempt whose name was taken.
        m_journal.steps[found->second] = {at,           *oldName, *newName,    false,
                                          std::nullopt, inode,    std::nullopt};
        return true;
    }
    // A confirmation without an intent before it is damage: there would be no names to undo it by.
    const auto found = m_stepOf.find(at);
    if (found == m_stepOf.end())
        return false;
    JournalStep& step = m_journal.steps[found->second];
    const bool copyMode = m_journal.copyMode;
    // Events of the other mode match no branch and end at the last return, which stops the reader.
    // In each branch the fields are checked before the step is changed, so a refused line leaves
    // it as it was.
    if (f[0] == "renamed" && (f.size() == 2 || f.size() == 9) && !copyMode) {
        if (f.size() == 9) {
            const auto dev = identityNumber(f[2]), ino = identityNumber(f[3]);
            const auto size = number(f[4]);
            const auto modified = fileTime(f[5], f[6]), changed = fileTime(f[7], f[8]);
            if (!dev || !ino || !size || !modified || !changed)
                return false;
            step.renamedAs = platform::FileIdentity{*dev, *ino, *size, *modified, *changed};
        }
        step.confirmed = true;
        return true;
    }
    if (f[0] == "publishing" && (f.size() == 6 || f.size() == 7) && copyMode) {
        const auto dev = identityNumber(f[2]), ino = identityNumber(f[3]);
        const auto size = number(f[4]);
        // Six fields carry the time as one number of nanoseconds, seven as seconds and
        // nanoseconds.
        const auto modified = f.size() == 7 ? fileTime(f[5], f[6]) : fileTime(f[5]);
        if (!dev || !ino || !size || !modified)
            return false;
        step.copy = platform::FileIdentity{quint64(*dev), quint64(*ino), *size, *modified, {}};
        return true;
    }
    // Asking for step.copy keeps a rule journalText() relies on: in copy mode, a confirmed step
    // has its copy.
    if (f[0] == "copied" && (f.size() == 2 || f.size() == 4) && copyMode && step.copy) {
        if (f.size() == 4) {
            const auto changed = fileTime(f[2], f[3]);
            if (!changed)
                return false;
            step.copy->changed = changed;
        }
        step.confirmed = true;
        return true;
    }
    return false;
}

// Moves the journal out, so it is to be called once, after the last line.
std::optional<Journal> JournalReader::take()
{
    if (!m_headerRead)
        return std::nullopt;
    return std::move(m_journal);
}

std::optional<Journal> parseJournal(const QByteArray& text)
{
    // Only lines with their line feed count: the last one may have been cut short.
    JournalReader reader;
    for (qsizetype start = 0, end = text.indexOf('\n'); end >= 0;
         start = end + 1, end = text.indexOf('\n', start)) {
        if (!reader.line(QByteArrayView(text).sliced(start, end - start)))
            break;
    }
    return reader.take();
}

// For each step the intent comes first, then the publishing line, then the confirmation, as
// event() refuses any other order. In copy mode a confirmed step must hold its copy, which is used
// here without a check.
QByteArray journalText(const Journal& journal)
{
    QByteArray text =
        headerText(journal.folder, journal.folderId, journal.copyMode, journal.started);
    for (const auto& [position, count] : journal.groups)
        appendGroup(text, position, count);
    for (const JournalStep& step : journal.steps) {
        appendIntent(text, step.position, step.oldName, step.newName, step.inode);
        if (journal.copyMode && step.copy)
            text += publishingText(step.position, *step.copy);
        if (step.confirmed)
            text += journal.copyMode ? copiedText(step.position, step.copy->changed)
                                     : renamedText(step.position, step.renamedAs);
    }
    return text + "end\n";
}

JournalWriter::JournalWriter(const QByteArray& path, const QByteArray& folder,
                             const platform::FolderIdentity& folderId, bool copyMode,
                             const std::optional<platform::FileTime>& started)
    : m_path(path), m_file(path)
{
    if (!m_file.isOpen()) {
        m_error = m_file.error();
        return;
    }
    // The header is not flushed on its own: it reaches the disk with the first block of
    // intents, before the first file is touched. The journal's name in its folder is put
    // on the disk now, so that the flushes of the file find it after a power cut.
    m_lock = platform::FileLock(path, platform::FileLock::Wait::Yes);
    // Set before the header is written, because write() does nothing while this is false.
    m_open = true;
    const qsizetype slash = path.lastIndexOf('/');
    const int error = platform::syncFolder(slash > 0 ? path.left(slash) : QByteArray("."));
    // A file system that cannot put a folder on the disk by itself (EINVAL, as some
    // FUSE ones answer) leaves nothing more to do; any other failure is one.
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        m_error = error;
        m_open = false;
        return;
    }
    // Made only when all before it worked, so the other methods test m_sync for null. It uses the
    // descriptor of m_file and is declared after it, hence destroyed before it.
    m_sync = std::make_unique<platform::BackgroundSync>(m_file.descriptor());
    write(headerText(folder, folderId, copyMode, started));
}

void JournalWriter::write(QByteArray line)
{
    if (!m_open)
        return;
    // Waiting confirmations go in front of the new text, in the same append. Behind it, the
    // confirmation of one attempt could follow a newer intent for the same position and confirm
    // that one instead.
    if (!m_pending.isEmpty()) {
        line.prepend(m_pending);
        m_pending.clear();
    }
    // A journal that cannot be written any more stops; what it holds stays readable.
    // One that would grow past what a reader takes stops before that.
    if (m_size + line.size() > kJournalLargest) {
        m_error = EFBIG;
        m_open = false;
        return;
    }
    if (!m_file.append(line)) {
        m_error = m_file.error();
        m_open = false;
        return;
    }
    m_size += line.size();
}

void JournalWriter::intent(int position, const QByteArray& oldName, const QByteArray& newName,
                           std::optional<quint64> inode)
{
    QByteArray line;
    appendIntent(line, position, oldName, newName, inode);
    write(std::move(line));
}

void JournalWriter::plannedIntents(const std::vector<Planned>& planned)
{
    QByteArray lines;
    lines.reserve(static_cast<qsizetype>(planned.size()) * 96);
    for (const Planned& intent : planned) {
        // A group of one gets no line, as the reader takes a count below 2 for damage.
        if (intent.groupSize > 1)
            appendGroup(lines, intent.position, intent.groupSize);
        appendIntent(lines, intent.position, *intent.oldName, intent.newName, intent.inode);
    }
    // One append for the whole block. An empty list still takes the waiting confirmations to the
    // file.
    write(std::move(lines));
    startSync();
}

void JournalWriter::startSync()
{
    // Asks for nothing when the file has not grown since the last request. Confirmations still
    // waiting are not in m_size, so they alone start no flush.
    if (!m_open || !m_sync || m_syncRequestedAt == m_size)
        return;
    m_sync->request();
    m_syncRequestedAt = m_size;
}

// Returns once what was written so far is on the disk, or the journal is closed; the caller learns
// which from ok(). Waiting confirmations are not covered.
void JournalWriter::durable()
{
    startSync();
    if (m_open && m_sync && !m_sync->wait()) {
        m_error = m_sync->error();
        m_open = false;
    }
}

void JournalWriter::renamed(int position, const std::optional<platform::FileIdentity>& file)
{
    appendRenamed(m_pending, position, file);
}

// Not held back as confirmations are: without this line in the file, an undo could not tell the
// copy from another file under its name.
void JournalWriter::publishing(int position, const platform::FileIdentity& copy)
{
    write(publishingText(position, copy));
}

void JournalWriter::publishingAll(const std::vector<Announcement>& copies)
{
    // Unlike an empty block of intents, an empty list here leaves the confirmations waiting.
    if (copies.empty())
        return;
    QByteArray lines;
    lines.reserve(static_cast<qsizetype>(copies.size()) * 80);
    for (const Announcement& announced : copies)
        appendPublishing(lines, announced.position, announced.copy);
    write(std::move(lines));
}

void JournalWriter::copied(int position, const std::optional<platform::FileTime>& changed)
{
    m_pending += copiedText(position, changed);
}

void JournalWriter::finished()
{
    // Takes the last confirmations along. The flush in the background is waited for even when the
    // journal is closed already, but then its error does not replace the first one. The final sync
    // is what covers the end line, for which no flush was requested.
    write("end\n");
    if (m_sync && !m_sync->wait() && m_open) {
        m_error = m_sync->error();
        m_open = false;
    }
    if (m_open && !m_file.sync()) {
        m_error = m_file.error();
        m_open = false;
    }
}

} // namespace tavrel::engine
