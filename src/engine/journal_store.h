// Where the undo journals of the last batches are kept, one file a batch, named so that
// their order is the order of the batches.
#pragma once

#include "engine/undo_journal.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace tavrel::engine {

inline constexpr int kJournalsKept = 20;

struct StoredJournal {
    QByteArray path;
    Journal journal;
};

class JournalStore {
public:
    explicit JournalStore(QByteArray folder = platform::journalFolder());

    const QByteArray& folder() const { return m_folder; }
    // The path for the journal of a batch about to start, the store's folder created
    // first; nothing, with the errno in error, when the folder cannot be made.
    std::optional<QByteArray> newJournalPath(int& error) const;
    // The journal of a batch about to start in the folder, its header on the disk;
    // nothing, with the errno in error, when it cannot be written.
    std::unique_ptr<JournalWriter> startJournal(const QByteArray& batchFolder, bool copyMode,
                                                int& error) const;
    // The newest journal of a batch made in this folder: the same bytes, and the same
    // folder on the disk (not one moved or made anew under that name).
    std::optional<StoredJournal> latestFor(const QByteArray& folder) const;
    // Whether there is such a journal, read no further than its header.
    bool hasBatchFor(const QByteArray& folder) const;
    // Removes all but the newest kJournalsKept journals.
    void keepNewest() const;
    // An undone batch cannot be undone again: its journal goes.
    bool remove(const StoredJournal& journal) const;

private:
    std::vector<QByteArray> journalNames() const; // oldest first
    // The path of the newest journal whose header names this folder.
    std::optional<QByteArray> latestPathFor(const QByteArray& folder) const;

    QByteArray m_folder;
};

} // namespace tavrel::engine
