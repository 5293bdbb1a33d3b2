// Where the undo journals of the last batches are kept, one file a batch, named
// "lote-<sequence>-<process>.journal". The sequence is the order of the batches: each
// new journal takes the highest sequence in the store plus one, under a lock on the
// store, so that neither the wall clock nor a second instance can put a batch out of
// its place.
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
    // Not a journal a batch of this program writes: larger than one can be, or naming a
    // file by a name no entry of the folder can have ("/", "..", NUL). It hides the
    // batches before it until it is set aside.
    bool broken = false;
};

class JournalStore {
public:
    explicit JournalStore(QByteArray folder = platform::journalFolder());

    const QByteArray& folder() const { return m_folder; }
    // Whether the store's folder is this user's own, writable by nobody else: 0, or
    // platform::kErrorStoreNotOwn. A store that is not there yet is trusted.
    int trust() const;
    // The journal of a batch about to start in the folder, its header on the disk, the
    // store's folder created first; nothing, with the errno in error, when it cannot be
    // written (platform::kErrorStoreNotOwn when the store's folder is not trusted). The writer
    // holds the journal's lock while it lives.
    std::unique_ptr<JournalWriter> startJournal(const QByteArray& batchFolder, bool copyMode,
                                                int& error) const;
    // The newest journal of a batch made in this folder: the same bytes, and the same
    // folder on the disk (not one moved or made anew under that name); the journals at
    // the paths to skip do not count.
    std::optional<StoredJournal> latestFor(const QByteArray& folder,
                                           const std::vector<QByteArray>& skip = {}) const;
    // A broken journal is kept, under its name with ".broken" added (no journal name, so
    // that it is never read again nor removed with the oldest); nothing when it could not
    // be renamed. Its path now.
    std::optional<QByteArray> setAside(const StoredJournal& journal) const;
    // Whether there is such a journal, read no further than its header.
    bool hasBatchFor(const QByteArray& folder) const;
    // Removes all but the newest kJournalsKept journals; never the one given (the one
    // just written), nor one another batch or undo holds locked.
    void keepNewest(const QByteArray& keep = {}) const;
    // An undone batch cannot be undone again: its journal goes, with its undo's log.
    bool remove(const StoredJournal& journal) const;
    // The log of the journal's undo goes (once the undo is over).
    void removeUndoLog(const StoredJournal& journal) const;
    // The journal now holds only these steps of its batch, written anew and put in the
    // old one's place at once; 0, or the errno that says why not.
    int rewrite(const StoredJournal& journal, const std::vector<JournalStep>& steps) const;

private:
    std::vector<QByteArray> journalNames() const; // oldest first, by their sequence
    // The path of the newest journal whose header names this folder, but those to skip.
    std::optional<QByteArray> latestPathFor(const QByteArray& folder,
                                            const std::vector<QByteArray>& skip = {}) const;

    QByteArray m_folder;
};

} // namespace tavrel::engine
