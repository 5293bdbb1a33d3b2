#include "journal_store.h"

#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace tavrel::engine {
namespace {

constexpr QByteArrayView kPrefix = "lote-";
constexpr QByteArrayView kSuffix = ".journal";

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

std::vector<QByteArray> JournalStore::journalNames() const
{
    std::vector<QByteArray> names = platform::fileNamesIn(m_folder);
    std::erase_if(names, [](const QByteArray& name) {
        return !name.startsWith(kPrefix) || !name.endsWith(kSuffix);
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<StoredJournal> JournalStore::latestFor(const QByteArray& folder) const
{
    const std::optional<platform::FolderIdentity> id = platform::folderIdentity(folder);
    if (!id)
        return std::nullopt;
    const std::vector<QByteArray> names = journalNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const QByteArray path = m_folder + '/' + *name;
        const std::optional<QByteArray> text = platform::readWholeFile(path);
        if (!text)
            continue;
        std::optional<Journal> journal = parseJournal(*text);
        // A batch that touched nothing leaves nothing to undo: the one before it counts.
        if (journal && journal->folder == folder && journal->folderId == *id &&
            !journal->steps.empty())
            return StoredJournal{path, std::move(*journal)};
    }
    return std::nullopt;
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
