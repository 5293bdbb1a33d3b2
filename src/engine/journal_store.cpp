#include "engine/journal_store.h"

#include "engine/undo_log.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_name.h"
#include "platform/files/folder_reader.h"
#include "platform/files/journal_file.h"
#include "platform/files/line_reader.h"
#include "platform/files/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace tavrel::engine {
namespace {

constexpr QByteArrayView kPrefix = "lote-";
constexpr QByteArrayView kSuffix = ".journal";
// Room for the header and a first step with two of the longest names, base64.
constexpr qsizetype kJournalHeadBytes = 8192;
// Held while a new journal takes its sequence.
constexpr QByteArrayView kStoreLock = "/.lock";

// The number after the prefix: the sequence (journals of earlier versions put the time
// of their batch there, in milliseconds; a new journal follows the highest of them).
quint64 sequenceOf(const QByteArray& name)
{
    const qsizetype start = kPrefix.size();
    qsizetype end = start;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
        ++end;
    bool ok = false;
    const quint64 sequence = name.mid(start, end - start).toULongLong(&ok);
    return ok ? sequence : 0;
}

} // namespace

JournalStore::JournalStore(QByteArray folder) : m_folder(std::move(folder)) {}

std::unique_ptr<JournalWriter> JournalStore::startJournal(const QByteArray& batchFolder,
                                                          bool copyMode, int& error) const
{
    const std::optional<platform::FolderIdentity> id = platform::folderIdentity(batchFolder);
    if (!id) {
        error = ENOENT;
        return nullptr;
    }
    error = platform::makeFolderPath(m_folder);
    if (error == 0)
        error = trust();
    if (error != 0)
        return nullptr;
    // Two instances starting a batch at once take turns here, so that each gets a
    // sequence of its own.
    const platform::FileLock storeLock(m_folder + kStoreLock.toByteArray(),
                                       platform::FileLock::Wait::Yes, true);
    const std::vector<QByteArray> names = journalNames();
    const quint64 next = names.empty() ? 1 : sequenceOf(names.back()) + 1;
    QByteArray sequence = QByteArray::number(next);
    sequence.prepend(QByteArray(std::max<qsizetype>(0, 16 - sequence.size()), '0'));
    const QByteArray path = m_folder + '/' + kPrefix.toByteArray() + sequence + '-' +
                            QByteArray::number(::getpid()) + kSuffix.toByteArray();
    // The start as the batch folder's file system knows it, by the clock that stamps the
    // files the undo compares with it: no file the batch finds there was made later.
    auto journal = std::make_unique<JournalWriter>(path, batchFolder, *id, copyMode,
                                                   platform::folderChangeTime(batchFolder));
    if (journal->isOpen())
        return journal;
    error = journal->error();
    platform::removeFilePath(path);
    return nullptr;
}

int JournalStore::trust() const
{
    // Another user who may write into the folder could put there a journal that names
    // this user's files: nothing in it is taken.
    const int trust = platform::storeFolderTrust(m_folder);
    return trust == ENOENT ? 0 : trust;
}

std::vector<QByteArray> JournalStore::journalNames() const
{
    std::vector<QByteArray> names;
    platform::forEachFolderEntry(m_folder, [&](const char* name, platform::EntryKind kind) {
        const QByteArrayView view(name);
        if (kind == platform::EntryKind::File && view.startsWith(kPrefix) && view.endsWith(kSuffix))
            names.emplace_back(name);
    });
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const quint64 sa = sequenceOf(a), sb = sequenceOf(b);
        return sa != sb ? sa < sb : a < b;
    });
    return names;
}

std::optional<QByteArray> JournalStore::latestPathFor(const QByteArray& folder,
                                                      const std::vector<QByteArray>& skip) const
{
    const std::optional<platform::FolderIdentity> id = platform::folderIdentity(folder);
    if (!id)
        return std::nullopt;
    const std::vector<QByteArray> names = journalNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const QByteArray path = m_folder + '/' + *name;
        if (std::find(skip.begin(), skip.end(), path) != skip.end())
            continue;
        // The header and the first step are enough to tell the folder and whether the
        // batch did anything; a journal can be long.
        const std::optional<QByteArray> start = platform::readFileStart(path, kJournalHeadBytes);
        if (!start)
            continue;
        const std::optional<Journal> head = parseJournal(*start);
        // A journal belongs to the folder, whichever spelling made it (a link, a relative
        // path, a bind mount, or a journal of an earlier version that kept its spelling):
        // the folder's device, inode and, where kept, birth time tell it. A journal that
        // knows no inode of its folder goes by its spelling too. A batch that touched
        // nothing leaves nothing to undo: the one before it counts.
        if (head && platform::sameFolder(head->folderId, *id) &&
            (head->folder == folder || head->folderId.inode != 0) && !head->steps.empty())
            return path;
    }
    return std::nullopt;
}

bool JournalStore::hasBatchFor(const QByteArray& folder) const
{
    return latestPathFor(folder).has_value();
}

std::optional<StoredJournal> JournalStore::latestFor(const QByteArray& folder,
                                                     const std::vector<QByteArray>& skip) const
{
    const std::optional<QByteArray> path = latestPathFor(folder, skip);
    if (!path)
        return std::nullopt;
    // Read as a stream, one line after the other: a journal is held to the size the
    // largest batch can write, and a larger file is no journal of ours.
    JournalReader reader;
    const platform::LinesRead read =
        platform::readLines(*path, kJournalLargest, kJournalLongestLine,
                            [&](QByteArrayView line) { return reader.line(line); });
    if (read == platform::LinesRead::TooLarge)
        return StoredJournal{*path, {}, true};
    std::optional<Journal> journal =
        read == platform::LinesRead::Read ? reader.take() : std::nullopt;
    if (!journal)
        return std::nullopt;
    // The undo works on the folder as it is named now: the spelling the batch was made
    // through may be gone (a link removed, a bind mount undone).
    journal->folder = folder;
    const bool broken =
        std::any_of(journal->steps.begin(), journal->steps.end(), [](const JournalStep& step) {
            return !platform::isPlainFileName(step.oldName) ||
                   !platform::isPlainFileName(step.newName);
        });
    return StoredJournal{*path, std::move(*journal), broken};
}

std::optional<QByteArray> JournalStore::setAside(const StoredJournal& journal) const
{
    // Never over another file: a name of its own, free.
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray aside = journal.path + ".broken" +
                                 (tries == 0 ? QByteArray() : '-' + QByteArray::number(tries));
        const int error = platform::renamePathNoReplace(journal.path, aside);
        if (error == 0) {
            removeUndoLog(journal);
            return aside;
        }
        if (error != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

void JournalStore::keepNewest(const QByteArray& keep) const
{
    const std::vector<QByteArray> names = journalNames();
    for (size_t i = 0; i + kJournalsKept < names.size(); ++i) {
        const QByteArray path = m_folder + '/' + names[i];
        if (path == keep)
            continue;
        // A journal still being written, or being undone, stays.
        const platform::FileLock lock(path, platform::FileLock::Wait::No);
        if (lock.isLocked()) {
            platform::removeFilePath(undoLogPath(path));
            platform::removeFilePath(path);
        }
    }
}

bool JournalStore::remove(const StoredJournal& journal) const
{
    removeUndoLog(journal);
    return platform::removeFilePath(journal.path);
}

void JournalStore::removeUndoLog(const StoredJournal& journal) const
{
    platform::removeFilePath(undoLogPath(journal.path));
}

int JournalStore::rewrite(const StoredJournal& journal, const std::vector<JournalStep>& steps) const
{
    Journal left = journal.journal;
    left.steps = steps;
    left.ended = true;
    return platform::replaceFileAtomically(journal.path, journalText(left));
}

} // namespace tavrel::engine
