// A folder played through in memory: the file operations a batch asks for, answered
// from one read of the real folder and changed only in memory. The preview runs the
// very batch code against it.
#pragma once

#include "engine/name_index.h"
#include "platform/files/file_operations.h"
#include "platform/files/folder_snapshot.h"

#include <vector>

namespace tavrel::engine {

class SimulatedFolder final : public platform::FileOperations {
public:
    // Attribute bits are read from the real files, by their names in the snapshot, with
    // the given layer (reading changes nothing).
    SimulatedFolder(const platform::FolderSnapshot& snapshot, platform::FileOperations& reader);

    std::optional<int> attributes(const platform::FilePath& file) override;
    platform::NormalFileLookup findNormalFile(const platform::FilePath& path) override;
    platform::CopyResult copyFile(const platform::FilePath& source,
                                  const QByteArray& newName) override;
    bool renameFile(const platform::FilePath& source, const QByteArray& newName) override;
    std::optional<qint64> fileSize(const platform::FilePath& file) override;
    std::optional<platform::FileIdentity> identity(const platform::FilePath& file) override;
    bool removeFile(const platform::FilePath& file) override;
    // The copy's source is read when it is staged, as on the disk: a dangling link whose
    // target a copy of an earlier group made is copied then.
    std::optional<platform::StagedCopy> stageCopy(const platform::FilePath& source,
                                                  const QByteArray& newName) override;
    platform::CopyResult publishStaged(platform::StagedCopy& staged,
                                       const QByteArray& newName) override;
    // The groups of copies are as large as the real layer makes them.
    int stagingCapacity() const override { return m_reader.stagingCapacity(); }
    int lastError() const override { return m_error; }
    void setCopyWatcher(platform::CopyWatcher*) override {}

    // What holds the name now; nothing when no entry does.
    std::optional<platform::SnapshotKind> kindAt(const QByteArray& name) const;
    // The names the folder holds now, unsorted.
    std::vector<QByteArray> names() const;

private:
    // An entry by what it is and where it came from: the snapshot's entry it was read
    // as, whose name on the disk, link target and link error stay there, or none for a
    // copy made here.
    struct Entry {
        platform::SnapshotKind kind;
        qint32 read = kMadeHere; // its place in the snapshot's entries
    };
    static constexpr qint32 kMadeHere = -1;

    // The key a name's entry is held under: the name, or its folded form where the
    // folder's names ignore case, so that FOTO01.jpg finds foto01.JPG as the disk does.
    NameIndex::Key keyOf(const QByteArray& name) const
    {
        if (m_snapshot.caseInsensitive)
            return NameIndex::Key(platform::foldedName(name));
        return NameIndex::Key(name);
    }
    // The entry that holds the name now; null when none does.
    const Entry* entryAt(const NameIndex::Key& key) const
    {
        const qint32 at = m_index.find(key);
        return at == NameIndex::kAbsent ? nullptr : &m_entries[size_t(at)];
    }
    void add(const NameIndex::Key& key, Entry entry, const QByteArray& name);
    // The snapshot's entry the entry was read as; null for a copy made here.
    const platform::SnapshotEntry* readAs(const Entry& entry) const
    {
        return entry.read == kMadeHere ? nullptr : &m_snapshot.entries[size_t(entry.read)];
    }

    bool failed(int error)
    {
        m_error = error;
        return false;
    }
    bool tooLong(const QByteArray& name) const { return name.size() > m_snapshot.longestName; }
    // 0 when the source can be read for a copy now, else the errno its reading fails with.
    int copySourceError(const QByteArray& source) const;
    // Gives the copy its name, never over an entry.
    platform::CopyResult publishCopy(const QByteArray& newName);

    const platform::FolderSnapshot& m_snapshot;
    platform::FileOperations& m_reader;
    // Every entry the folder held, in the order it came; the index holds those it holds
    // now, by name, so that a rename changes an index entry and moves nothing.
    std::vector<Entry> m_entries;
    // Each entry's name in the folder now, by place, where the index holds names by their
    // folded form; where the index holds the names themselves, they are taken from there.
    std::vector<QByteArray> m_spellings;
    NameIndex m_index;
    int m_error = 0;
};

} // namespace tavrel::engine
