// The undo journal from its writer to its reader, cut at any byte as a kill or a full
// disk may cut it: the reader finds exactly the events whose lines are whole, applied in
// the order the batch told them, and nothing else. The input is a program of events.
#include "engine/undo_journal.h"
#include "fuzz_check.h"
#include "same_journal.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

using namespace tavrel::engine;
using tavrel::platform::FileIdentity;
using tavrel::platform::FileTime;

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    qint64 wide()
    {
        quint64 value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | byte();
        return qint64(value);
    }
    // A name of 1 to 8 bytes, any bytes.
    QByteArray name()
    {
        QByteArray text;
        const int length = 1 + byte() % 8;
        for (int i = 0; i < length; ++i)
            text += char(byte());
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

FileTime time(Input& in)
{
    return {in.wide(), qint64(quint64(in.wide()) % 1000000000)};
}

// What a reader must find after the events told so far.
struct Model {
    Journal journal;
    std::map<int, size_t> stepOf;

    void intent(int position, const QByteArray& oldName, const QByteArray& newName,
                std::optional<quint64> inode)
    {
        const auto [found, added] = stepOf.try_emplace(position, journal.steps.size());
        if (added)
            journal.steps.push_back({});
        journal.steps[found->second] = {position,     oldName, newName,     false,
                                        std::nullopt, inode,   std::nullopt};
    }
    JournalStep* step(int position)
    {
        const auto found = stepOf.find(position);
        return found == stepOf.end() ? nullptr : &journal.steps[found->second];
    }
};

// In memory where the machine has /dev/shm: the writer flushes the journal at its end.
QByteArray journalPath()
{
    const QByteArray folder = ::access("/dev/shm", W_OK) == 0       ? QByteArray("/dev/shm")
                              : qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR")
                                                                    : QByteArray("/tmp");
    return folder + "/tavrel-fuzz-journal-" + QByteArray::number(::getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 2048)
        return 0; // every cut is read: keep the journal short
    Input in(data, size);
    const bool copyMode = in.byte() & 1;
    const QByteArray folder = "/" + in.name();
    // Device and inode numbers over their whole unsigned range.
    tavrel::platform::FolderIdentity folderId{quint64(in.wide()), quint64(in.wide()), {}, 0};
    if (in.byte() & 1) {
        const FileTime born = time(in);
        folderId.bornSeconds = born.seconds;
        folderId.bornNanoseconds = born.nanoseconds;
    }
    // An intent's inode, or none as in journals of earlier versions.
    const auto inodeFrom = [&in]() -> std::optional<quint64> {
        if (in.byte() & 1)
            return quint64(in.wide());
        return std::nullopt;
    };

    const QByteArray path = journalPath();
    ::unlink(path.constData());
    std::vector<Model> models; // the model after each event that writes one line
    Model model;
    model.journal.folder = folder;
    model.journal.folderId = folderId;
    model.journal.copyMode = copyMode;
    // The file system's stamp of the start, or none where it could not be read.
    const std::optional<FileTime> started =
        in.byte() & 1 ? std::optional<FileTime>(time(in)) : std::nullopt;
    model.journal.started = started;
    {
        JournalWriter writer(path, folder, folderId, copyMode, started);
        FUZZ_CHECK(writer.isOpen());
        std::vector<QByteArray> oldNames; // kept alive for the planned intents
        oldNames.reserve(size);
        while (!in.atEnd()) {
            const std::uint8_t op = in.byte();
            const int position = in.byte() % 16;
            JournalStep* step = model.step(position);
            switch (op % 6) {
            case 0: {
                const QByteArray oldName = in.name(), newName = in.name();
                const std::optional<quint64> inode = inodeFrom();
                writer.intent(position, oldName, newName, inode);
                model.intent(position, oldName, newName, inode);
                models.push_back(model);
                break;
            }
            case 1: {
                std::vector<BatchJournal::Planned> planned;
                const int count = 1 + in.byte() % 4;
                for (int i = 0; i < count; ++i) {
                    oldNames.push_back(in.name());
                    QByteArray newName = in.name();
                    std::optional<quint64> inode = inodeFrom();
                    // Now and then the first of companions that share one number.
                    const int groupSize = 1 + in.byte() % 4;
                    planned.push_back({(position + i) % 16, &oldNames.back(), std::move(newName),
                                       inode, groupSize});
                }
                writer.plannedIntents(planned);
                for (const auto& intent : planned) {
                    if (intent.groupSize > 1) {
                        model.journal.groups[intent.position] = intent.groupSize;
                        models.push_back(model);
                    }
                    model.intent(intent.position, *intent.oldName, intent.newName, intent.inode);
                    models.push_back(model);
                }
                break;
            }
            case 2:
                if (copyMode || !step)
                    break;
                {
                    // The file under its new name, or none where it could not be read.
                    std::optional<FileIdentity> file;
                    if (in.byte() & 1)
                        file = FileIdentity{quint64(in.wide()), quint64(in.wide()), in.wide(),
                                            time(in), time(in)};
                    writer.renamed(position, file);
                    // A confirmation without the file keeps the one known before.
                    if (file)
                        step->renamedAs = file;
                    step->confirmed = true;
                }
                models.push_back(model);
                break;
            case 3: {
                if (!copyMode || !step)
                    break;
                const FileIdentity copy{quint64(in.wide()), quint64(in.wide()), in.wide(), time(in),
                                        std::nullopt};
                writer.publishing(position, copy);
                step->copy = copy;
                models.push_back(model);
                break;
            }
            case 4: {
                if (!copyMode || !step || !step->copy)
                    break;
                const bool known = in.byte() & 1;
                const std::optional<FileTime> changed =
                    known ? std::optional<FileTime>(time(in)) : std::nullopt;
                writer.copied(position, changed);
                // A confirmation without a change time keeps the one known before.
                if (changed)
                    step->copy->changed = changed;
                step->confirmed = true;
                models.push_back(model);
                break;
            }
            case 5: {
                // A group's announcements, written at once.
                if (!copyMode)
                    break;
                std::vector<BatchJournal::Announcement> announcements;
                const int count = 1 + in.byte() % 4;
                for (int i = 0; i < count; ++i) {
                    const int at = (position + i) % 16;
                    const FileIdentity copy{quint64(in.wide()), quint64(in.wide()), in.wide(),
                                            time(in), std::nullopt};
                    if (JournalStep* announced = model.step(at)) {
                        announcements.push_back({at, copy});
                        announced->copy = copy;
                        models.push_back(model);
                    }
                }
                writer.publishingAll(announcements);
                break;
            }
            default:
                break;
            }
        }
        writer.finished();
        FUZZ_CHECK(writer.ok());
        model.journal.ended = true;
        models.push_back(model);
    }
    FILE* file = std::fopen(path.constData(), "rb");
    FUZZ_CHECK(file);
    QByteArray text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, qsizetype(got));
    std::fclose(file);
    ::unlink(path.constData());

    // Each cut: the header whole or no journal; then one event for each whole line. The
    // cuts are made at every line's start, in its middle and just before its line feed:
    // the reader meets every cut inside a line as one of these.
    std::vector<qsizetype> cuts{0};
    for (qsizetype start = 0, end = text.indexOf('\n'); end >= 0;
         start = end + 1, end = text.indexOf('\n', start))
        cuts.insert(cuts.end(), {start + (end - start) / 2, end, end + 1});
    for (const qsizetype cut : cuts) {
        const QByteArray part = text.left(cut);
        const qsizetype lines = part.count('\n');
        const std::optional<Journal> read = parseJournal(part);
        if (lines < 4) {
            FUZZ_CHECK(!read);
            continue;
        }
        FUZZ_CHECK(read && read->started == started);
        const qsizetype events = lines - 4;
        FUZZ_CHECK(events <= qsizetype(models.size()));
        if (events == 0) {
            FUZZ_CHECK(read->steps.empty() && !read->ended);
            FUZZ_CHECK(read->folder == folder && read->folderId == folderId);
            continue;
        }
        FUZZ_CHECK(sameJournal(*read, models[size_t(events - 1)].journal));
    }
    return 0;
}
