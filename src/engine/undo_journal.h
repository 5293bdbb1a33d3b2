// The undo journal of one batch: a text file of one line per event, written as the batch
// goes, so that even a batch cut off by a kill or a power cut can be taken back.
//
//   tavrel-journal 1
//   folder <folder, base64>
//   folder-id <device> <inode> [<born s> <born ns>]
//   mode rename|copy [<started s> <started ns>]
//                                            the folder's change time at the start
//   group <position> <count>                 companions that share one number: the
//                                            files from the position on, written before
//                                            their intents
//   intent <position> <old name, base64> <new name, base64> [<inode>]
//                                            before each operation, with the inode of the
//                                            file renamed

//   renamed <position> [<device> <inode> <size> <modified s> <modified ns>
//                       <changed s> <changed ns>]            after a rename that worked,
//                                            with the file as it is under its new name
//   publishing <position> <device> <inode> <size> <modified s> <modified ns>
//                                            a complete copy, just before it gets its name
//   copied <position> <changed s> <changed ns>                after a copy that worked
//   end
//
// Names are base64, so that any byte sequence survives. Times are seconds since the
// epoch and nanoseconds within the second. Journals of earlier versions wrote the
// modification time as nanoseconds since the epoch in one field and no change time;
// they are still read, as are those without the folder's birth time or the intents'
// inodes. A reader stops at the first line that is damaged or cut short,
// and keeps everything before it. Positions are 0..INT_MAX.
#pragma once

#include "engine/batch_journal.h"
#include "platform/files/background_sync.h"
#include "platform/files/file_lock.h"
#include "platform/files/journal_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <map>
#include <optional>
#include <vector>

namespace tavrel::engine {

// One listed file as the journal knows it: its last intent and whether it was confirmed.
struct JournalStep {
    int position = 0;
    QByteArray oldName;
    QByteArray newName;
    bool confirmed = false;
    std::optional<platform::FileIdentity> copy; // the copy made, once it was complete
    // The file the batch renamed (rename mode), as the folder's read or a status gave it
    // before the rename; nothing in journals of earlier versions, and where the file
    // system makes its inode numbers up.
    std::optional<quint64> inode;
    // The file under its new name right after the rename, once confirmed.
    std::optional<platform::FileIdentity> renamedAs;
};

struct Journal {
    QByteArray folder;
    platform::FolderIdentity folderId;
    bool copyMode = false;
    // When the batch started, as the batch folder's file system knows it: the folder's
    // change time then (journals of earlier versions: the system clock). A file made
    // after it is not one the batch renamed.
    std::optional<platform::FileTime> started;
    std::vector<JournalStep> steps; // in the order the batch made them
    bool ended = false;
    // Companions that share one number: the first position of each such group, and how
    // many positions from there on it holds (2 or more).
    std::map<int, int> groups;
};

// The most a journal can hold: the largest batch (32,767 files) with the longest names,
// each file with a few attempts at a taken name, and room to spare. A batch stops
// before its journal would grow larger, and a larger file is no journal.
inline constexpr qint64 kJournalLargest = qint64(64) << 20;
// The longest line a journal can hold: an intent with two of the longest names.
inline constexpr qsizetype kJournalLongestLine = 16384;

// Reads a journal one line after the other (without its line feed).
class JournalReader {
public:
    // False once the reader has stopped: at the end line, or at a damaged one.
    bool line(QByteArrayView text);
    // The journal read so far; nothing when not even its header was whole.
    std::optional<Journal> take();

private:
    bool header(QByteArrayView text);
    bool event(QByteArrayView text);

    int m_lines = 0;
    bool m_headerRead = false;
    bool m_stopped = false;
    Journal m_journal;
    std::map<int, size_t> m_stepOf; // the step of each position
};

// Reads a journal's text; nothing when not even its header is whole.
std::optional<Journal> parseJournal(const QByteArray& text);

// The text of a journal that holds the steps given, each confirmed as it is, ended.
QByteArray journalText(const Journal& journal);

// Writes the journal of one batch into a file of its own.
class JournalWriter final : public BatchJournal {
public:
    // Creates the file and writes the header; isOpen() tells whether that worked, and
    // error() why not.
    // started: the folder's change time at the batch's start, when it could be read.
    JournalWriter(const QByteArray& path, const QByteArray& folder,
                  const platform::FolderIdentity& folderId, bool copyMode,
                  const std::optional<platform::FileTime>& started);

    bool isOpen() const { return m_open; }
    // The errno of the write that failed; EFBIG when the journal would grow larger than
    // kJournalLargest.
    int error() const { return m_error; }
    const QByteArray& path() const { return m_path; }

    void intent(int position, const QByteArray& oldName, const QByteArray& newName,
                std::optional<quint64> inode = std::nullopt) override;
    void plannedIntents(const std::vector<Planned>& planned) override;
    void renamed(int position, const std::optional<platform::FileIdentity>& file) override;
    void publishing(int position, const platform::FileIdentity& copy) override;
    void publishingAll(const std::vector<Announcement>& copies) override;
    void copied(int position, const std::optional<platform::FileTime>& changed) override;
    void durable() override;
    void flushAhead() override { startSync(); }
    void finished() override;
    bool ok() const override { return m_open; }

private:
    void write(QByteArray line);
    // Starts putting what was written on the disk, beside the batch.
    void startSync();

    QByteArray m_path;
    platform::AppendFile m_file;
    std::unique_ptr<platform::BackgroundSync> m_sync;
    qint64 m_syncRequestedAt = 0; // the journal's size when the last flush was asked for
    // Held while the batch writes the journal: an undo elsewhere leaves it alone.
    platform::FileLock m_lock;
    bool m_open = false;
    int m_error = 0;
    qint64 m_size = 0;
    // Confirmations wait for the next write, so that they cost no write of their own:
    // they reach the file with the next block of intents or the end, and a batch cut off
    // before that is checked against the folder.
    QByteArray m_pending;
};

} // namespace tavrel::engine
