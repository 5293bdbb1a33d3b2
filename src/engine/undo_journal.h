// The undo journal of one batch: a text file of one line per event, written as the batch
// goes, so that even a batch cut off by a kill or a power cut can be taken back.
//
//   tavrel-journal 1
//   folder <folder, base64>
//   folder-id <device> <inode>
//   mode rename|copy
//   intent <position> <old name, base64> <new name, base64>   before each operation
//   renamed <position>                                        after a rename that worked
//   publishing <position> <device> <inode> <size> <modified ns>
//                                            a complete copy, just before it gets its name
//   copied <position>                                         after a copy that worked
//   end
//
// Names are base64, so that any byte sequence survives. A reader stops at the first line
// that is damaged or cut short, and keeps everything before it.
#pragma once

#include "engine/batch_journal.h"
#include "platform/files/journal_file.h"

#include <QByteArray>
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
};

struct Journal {
    QByteArray folder;
    platform::FolderIdentity folderId;
    bool copyMode = false;
    std::vector<JournalStep> steps; // in the order the batch made them
    bool ended = false;
};

// Reads a journal's text; nothing when not even its header is whole.
std::optional<Journal> parseJournal(const QByteArray& text);

// Writes the journal of one batch into a file of its own.
class JournalWriter final : public BatchJournal {
public:
    // Creates the file and writes the header; isOpen() tells whether that worked, and
    // error() why not.
    JournalWriter(const QByteArray& path, const QByteArray& folder,
                  const platform::FolderIdentity& folderId, bool copyMode);

    bool isOpen() const { return m_open; }
    int error() const { return m_file.error(); }
    const QByteArray& path() const { return m_path; }

    void intent(int position, const QByteArray& oldName, const QByteArray& newName) override;
    void plannedIntents(const std::vector<Planned>& planned) override;
    void renamed(int position) override;
    void publishing(int position, const platform::FileIdentity& copy) override;
    void copied(int position) override;
    void finished() override;

private:
    void write(QByteArray line);

    QByteArray m_path;
    platform::AppendFile m_file;
    bool m_open = false;
    // Confirmations wait for the next write, so that they cost no write of their own:
    // they reach the file with the next block of intents or the end, and a batch cut off
    // before that is checked against the folder.
    QByteArray m_pending;
};

} // namespace tavrel::engine
