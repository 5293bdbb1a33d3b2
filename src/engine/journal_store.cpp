#include "engine/journal_store.h"

#include "platform/files/folder_reader.h"
#include "platform/files/line_reader.h"

#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace tavrel::engine {
namespace {

constexpr QByteArrayView kPrefix = "lote-";
constexpr QByteArrayView kSuffix = ".journal";
// Room for the header and a first step with two of the longest names, base64.
constexpr qsizetype kJournalHeadBytes = 8192;

} // namespace

JournalStore::JournalStore(QByteArray folder) : m_folder(std::move(folder)) {}

std::optional<QByteArray> JournalStore::newJournalPath(int& error) const
{
    error = platform::makeFolderPath(m_folder);
    if (error != 0)
        return std::nullopt;
    // Milliseconds, padded so that names sort as times do, then the process and a count
    // of its own, so that no two batches share a name.
    static std::atomic<unsigned> sequence{0};
    QByteArray stamp = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    stamp.prepend(QByteArray(std::max<qsizetype>(0, 16 - stamp.size()), '0'));
    QByteArray count = QByteArray::number(++sequence);
    count.prepend(QByteArray(std::max<qsizetype>(0, 6 - count.size()), '0'));
    return m_folder + '/' + kPrefix.toByteArray() + stamp + '-' + count + '-' +
           QByteArray::number(::getpid()) + kSuffix.toByteArray();
}

std::unique_ptr<JournalWriter> JournalStore::startJournal(const QByteArray& batchFolder,
                                                          bool copyMode, int& error) const
{
    const std::optional<platform::FolderIdentity> id = platform::folderIdentity(batchFolder);
    if (!id) {
        error = ENOENT;
        return nullptr;
    }
    const std::optional<QByteArray> path = newJournalPath(error);
    if (!path)
        return nullptr;
    auto journal = std::make_unique<JournalWriter>(*path, batchFolder, *id, copyMode);
    if (journal->isOpen())
        return journal;
    error = journal->error();
    platform::removeFilePath(*path);
    return nullptr;
}

std::vector<QByteArray> JournalStore::journalNames() const
{
    std::vector<QByteArray> names;
    platform::forEachFolderEntry(m_folder, [&](const char* name, platform::EntryKind kind) {
        const QByteArrayView view(name);
        if (kind == platform::EntryKind::File && view.startsWith(kPrefix) && view.endsWith(kSuffix))
            names.emplace_back(name);
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QByteArray> JournalStore::latestPathFor(const QByteArray& folder) const
{
    const std::optional<platform::FolderIdentity> id = platform::folderIdentity(folder);
    if (!id)
        return std::nullopt;
    const std::vector<QByteArray> names = journalNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const QByteArray path = m_folder + '/' + *name;
        // The header and the first step are enough to tell the folder and whether the
        // batch did anything; a journal can be long.
        const std::optional<QByteArray> start = platform::readFileStart(path, kJournalHeadBytes);
        if (!start)
            continue;
        const std::optional<Journal> head = parseJournal(*start);
        // A batch that touched nothing leaves nothing to undo: the one before it counts.
        if (head && head->folder == folder && head->folderId == *id && !head->steps.empty())
            return path;
    }
    return std::nullopt;
}

bool JournalStore::hasBatchFor(const QByteArray& folder) const
{
    return latestPathFor(folder).has_value();
}

std::optional<StoredJournal> JournalStore::latestFor(const QByteArray& folder) const
{
    const std::optional<QByteArray> path = latestPathFor(folder);
    if (!path)
        return std::nullopt;
    // Read as a stream, one line after the other: a journal is held to the size the
    // largest batch can write, and a larger file is no journal of ours.
    JournalReader reader;
    const platform::LinesRead read =
        platform::readLines(*path, kJournalLargest, kJournalLongestLine,
                            [&](QByteArrayView line) { return reader.line(line); });
    std::optional<Journal> journal =
        read == platform::LinesRead::Read ? reader.take() : std::nullopt;
    if (!journal)
        return std::nullopt;
    return StoredJournal{*path, std::move(*journal)};
}

void JournalStore::keepNewest() const
{
    const std::vector<QByteArray> names = journalNames();
    for (size_t i = 0; i + kJournalsKept < names.size(); ++i)
        platform::removeFilePath(m_folder + '/' + names[i]);
}

bool JournalStore::remove(const StoredJournal& journal) const
{
    return platform::removeFilePath(journal.path);
}

} // namespace tavrel::engine
