#include "engine/undo_journal.h"

#include <QList>
#include <map>

namespace tavrel::engine {
namespace {

constexpr QByteArrayView kMagic = "tavrel-journal 1";

std::optional<qint64> number(const QByteArray& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Devices and inodes are written as the unsigned 64-bit numbers they are: their whole
// range, 2^63 and above included, reads back.
std::optional<quint64> identityNumber(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

std::optional<QByteArray> name(const QByteArray& text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<Journal> parseJournal(const QByteArray& text)
{
    // Only lines with their line feed count: the last one may have been cut short.
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    if (lines.size() < 4 || lines[0] != kMagic)
        return std::nullopt;
    Journal journal;
    const QList<QByteArray> folder = lines[1].split(' ');
    const QList<QByteArray> id = lines[2].split(' ');
    const QList<QByteArray> mode = lines[3].split(' ');
    if (folder.size() != 2 || folder[0] != "folder" || id.size() != 3 || id[0] != "folder-id" ||
        mode.size() != 2 || mode[0] != "mode" || (mode[1] != "rename" && mode[1] != "copy"))
        return std::nullopt;
    const auto folderName = name(folder[1]);
    const auto device = identityNumber(id[1]);
    const auto inode = identityNumber(id[2]);
    if (!folderName || !device || !inode)
        return std::nullopt;
    journal.folder = *folderName;
    journal.folderId = {*device, *inode};
    journal.copyMode = mode[1] == "copy";

    // The step of each position, in the order of their first intent.
    std::map<int, size_t> stepOf;
    for (qsizetype i = 4; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f[0] == "end" && f.size() == 1) {
            journal.ended = true;
            break;
        }
        const auto position = f.size() >= 2 ? number(f[1]) : std::nullopt;
        if (!position || *position < 0)
            break;
        const int at = static_cast<int>(*position);
        if (f[0] == "intent" && f.size() == 4) {
            const auto oldName = name(f[2]);
            const auto newName = name(f[3]);
            if (!oldName || !newName)
                break;
            const auto [found, added] = stepOf.try_emplace(at, journal.steps.size());
            if (added)
                journal.steps.push_back({});
            // A later intent for the same file replaces an attempt whose name was taken.
            journal.steps[found->second] = {at, *oldName, *newName, false, std::nullopt};
            continue;
        }
        const auto found = stepOf.find(at);
        if (found == stepOf.end())
            break;
        JournalStep& step = journal.steps[found->second];
        if (f[0] == "renamed" && f.size() == 2 && !journal.copyMode) {
            step.confirmed = true;
        } else if (f[0] == "publishing" && f.size() == 6 && journal.copyMode) {
            const auto dev = identityNumber(f[2]), ino = identityNumber(f[3]);
            const auto size = number(f[4]), time = number(f[5]);
            if (!dev || !ino || !size || !time)
                break;
            step.copy = platform::FileIdentity{*dev, *ino, *size, *time};
        } else if (f[0] == "copied" && f.size() == 2 && journal.copyMode && step.copy) {
            step.confirmed = true;
        } else {
            break;
        }
    }
    return journal;
}

JournalWriter::JournalWriter(const QByteArray& path, const QByteArray& folder,
                             const platform::FolderIdentity& folderId, bool copyMode)
    : m_path(path), m_file(path)
{
    if (!m_file.isOpen())
        return;
    const QByteArray header = kMagic.toByteArray() + "\nfolder " + folder.toBase64() +
                              "\nfolder-id " + QByteArray::number(folderId.device) + ' ' +
                              QByteArray::number(folderId.inode) + "\nmode " +
                              (copyMode ? "copy" : "rename") + '\n';
    // Not flushed here: the intents that follow are not flushed one by one either, so a
    // header on the disk alone would give an undo after a power cut nothing to act on,
    // and the flush would cost the batch a file-system commit. The journal is flushed
    // whole when the batch ends.
    m_open = m_file.append(header);
}

void JournalWriter::write(QByteArray line)
{
    if (!m_open)
        return;
    if (!m_pending.isEmpty()) {
        line.prepend(m_pending);
        m_pending.clear();
    }
    // A journal that cannot be written any more stops; what it holds stays readable.
    if (!m_file.append(line))
        m_open = false;
}

namespace {

void appendIntent(QByteArray& lines, int position, const QByteArray& oldName,
                  const QByteArray& newName)
{
    lines += "intent ";
    lines += QByteArray::number(position);
    lines += ' ';
    lines += oldName.toBase64();
    lines += ' ';
    lines += newName.toBase64();
    lines += '\n';
}

} // namespace

void JournalWriter::intent(int position, const QByteArray& oldName, const QByteArray& newName)
{
    QByteArray line;
    appendIntent(line, position, oldName, newName);
    write(std::move(line));
}

void JournalWriter::plannedIntents(const std::vector<Planned>& planned)
{
    QByteArray lines;
    lines.reserve(static_cast<qsizetype>(planned.size()) * 96);
    for (const Planned& intent : planned)
        appendIntent(lines, intent.position, *intent.oldName, intent.newName);
    write(std::move(lines));
}

void JournalWriter::renamed(int position)
{
    m_pending += "renamed ";
    m_pending += QByteArray::number(position);
    m_pending += '\n';
}

void JournalWriter::publishing(int position, const platform::FileIdentity& copy)
{
    write("publishing " + QByteArray::number(position) + ' ' + QByteArray::number(copy.device) +
          ' ' + QByteArray::number(copy.inode) + ' ' + QByteArray::number(copy.size) + ' ' +
          QByteArray::number(copy.modifiedNs) + '\n');
}

void JournalWriter::copied(int position)
{
    m_pending += "copied ";
    m_pending += QByteArray::number(position);
    m_pending += '\n';
}

void JournalWriter::finished()
{
    write("end\n");
    if (m_open)
        m_file.sync();
}

} // namespace tavrel::engine
