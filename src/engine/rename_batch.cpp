#include "engine/rename_batch.h"

#include "engine/name_scheme.h"
#include "platform/files/file_name.h"

#include <algorithm>
#include <cerrno>
#include <functional>

namespace tavrel::engine {
namespace {

using platform::CopyResult;
using platform::FilePath;
using platform::LookupAnswer;

// Names of 3 characters or fewer never count as taken.
constexpr int kLongestUntakenName = 3;

int characterCount(const QByteArray& name)
{
    int count = 0;
    for (const QChar c : platform::nameText(name)) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

// Hears of the data a copy writes, passes it on as progress, and stops the copy when
// the user asked to stop.
class CopyProgress final : public platform::CopyWatcher {
public:
    CopyProgress(BatchControl& control, BatchJournal& journal, BatchProgress& progress)
        : m_control(control), m_journal(journal), m_progress(progress)
    {
    }
    int position = 0; // of the file being copied
    bool copied(qint64 bytes) override
    {
        m_progress.bytesDone += bytes;
        m_control.progressed(m_progress);
        return !m_control.cancelRequested();
    }
    bool publishing(const platform::FileIdentity& copy) override
    {
        m_journal.publishing(position, copy);
        // A copy its journal does not know of could not be taken back.
        return m_journal.ok();
    }
    void published(const platform::FileIdentity& copy) override { changed = copy.changed; }
    // The change time of the last copy published, once it had its name.
    std::optional<platform::FileTime> changed;

private:
    BatchControl& m_control;
    BatchJournal& m_journal;
    BatchProgress& m_progress;
};

// A control that never stops and hears nothing, for batches run without one.
class NoControl final : public BatchControl {
public:
    bool cancelRequested() override { return false; }
    void progressed(const BatchProgress&) override {}
};

class NoJournal final : public BatchJournal {
public:
    void intent(int, const QByteArray&, const QByteArray&, std::optional<quint64>) override {}
    void plannedIntents(const std::vector<Planned>&) override {}
    void renamed(int, const std::optional<platform::FileIdentity>&) override {}
    bool recording() const override { return false; }
    void publishing(int, const platform::FileIdentity&) override {}
    void copied(int, const std::optional<platform::FileTime>&) override {}
    void finished() override {}
    bool ok() const override { return true; }
};

class Batch {
public:
    Batch(const BatchRequest& request, platform::FileOperations& files, BatchControl& control,
          BatchJournal& journal)
        : m_request(request), m_files(files), m_control(control), m_journal(journal),
          m_parts(NameBytes::from(
              {request.initialCode, request.customExtensionChosen, request.customExtension}))
    {
        takeGroups();
    }

    BatchReport run()
    {
        m_report.start = m_request.start;
        m_report.leftOut = m_request.leftOut;
        const int count = static_cast<int>(m_request.names.size());
        m_report.files.reserve(m_request.names.size());
        for (const QByteArray& name : m_request.names)
            m_report.files.push_back({name, {}, FileOutcome::NotDone, 0, 0});
        // The capacity counts numbers: one for each group of companions.
        if (!capacityAccepted(m_request.start, m_groupCount)) {
            m_report.end = BatchEnd::CapacityRefused;
            return std::move(m_report);
        }

        m_width = m_request.start.width;
        m_counter = m_request.start.value;
        m_progress.fileCount = count;
        if (m_request.copyMode)
            m_progress.bytesTotal = totalSize();
        // The totals are known before the first file: a first long copy shows them too.
        m_control.progressed(m_progress);
        CopyProgress watcher(m_control, m_journal, m_progress);
        m_watcher = &watcher;
        m_files.setCopyWatcher(&watcher);
        m_report.end = BatchEnd::Completed;
        if (m_request.copyMode)
            runCopies(count);
        else
            runRenames(count);
        m_files.setCopyWatcher(nullptr);
        m_watcher = nullptr;
        m_journal.finished();
        m_report.finalCounter = m_counter;
        if (!m_request.copyMode)
            m_report.rememberedBits = bitsOfLastFileRead();
        return std::move(m_report);
    }

private:
    // How one attempt at a file's new name ended, and what a look-up found there.
    enum class Attempt { Done, NameTaken, EndBatch };
    enum class Taken { Yes, No, LookupFailed };

    // The listed file as the file operations take it. One path serves every call, only
    // its name changing: a path made afresh for each call costs more in its two shared
    // byte arrays' counts than a rename in memory does.
    const FilePath& listed(const FileReport& file)
    {
        m_listed.name = file.oldName;
        return m_listed;
    }

    // The groups of companion files that share one number, as the request gives them;
    // without them (or when they do not fit the names) each file is a group of its own.
    void takeGroups()
    {
        const std::vector<int>& starts = m_request.groupStarts;
        const int count = static_cast<int>(m_request.names.size());
        bool valid = !starts.empty() && starts.front() == 0 && starts.back() < count &&
                     std::adjacent_find(starts.begin(), starts.end(), std::greater_equal<int>()) ==
                         starts.end() &&
                     m_request.stemLengths.size() == m_request.names.size();
        for (size_t i = 0; valid && i < m_request.names.size(); ++i)
            valid = m_request.stemLengths[i] >= 0 &&
                    m_request.stemLengths[i] <= m_request.names[i].size();
        m_stems = valid;
        if (!valid) {
            m_groupCount = count;
            return;
        }
        m_groupCount = static_cast<int>(starts.size());
        m_groupStart = starts;
        m_groupStart.push_back(count);
        m_groupOf.resize(size_t(count) + 1);
        for (int g = 0; g < m_groupCount; ++g)
            std::fill(m_groupOf.begin() + m_groupStart[g], m_groupOf.begin() + m_groupStart[g + 1],
                      g);
        m_groupOf[size_t(count)] = m_groupCount;
    }
    // The group of the file at the position; the number of groups for the end.
    int groupIndex(int position) const
    {
        return m_groupOf.empty() ? position : m_groupOf[size_t(position)];
    }
    // The end of the group that holds the position.
    int groupEnd(int position) const
    {
        return m_groupOf.empty() ? position + 1 : m_groupStart[size_t(groupIndex(position) + 1)];
    }
    int groupStart(int position) const
    {
        return m_groupOf.empty() ? position : m_groupStart[size_t(groupIndex(position))];
    }
    bool sharesNumber(int position) const { return groupEnd(position) - groupStart(position) > 1; }
    // An end moved on, when it falls inside a group, to the end of that group: a block of
    // the journal holds whole groups.
    int groupAlignedEnd(int end, int count) const
    {
        return end >= count ? count : groupEnd(end - 1);
    }

    // The new name of the file at the position with the counter at the width: code,
    // number, and its extension part, or for a companion all that follows its stem.
    QByteArray nameAt(int position, std::int32_t counter, CounterWidth width) const
    {
        const QByteArray& old = m_report.files[size_t(position)].oldName;
        if (!m_stems)
            return newName(m_parts, counter, width, old);
        return newNameWithEnding(
            m_parts, counter, width,
            QByteArrayView(old).sliced(m_request.stemLengths[size_t(position)]));
    }
    // Whether nameAt would give exactly these bytes, found without making the name.
    bool isNameAt(const QByteArray& name, int position, std::int32_t counter,
                  CounterWidth width) const
    {
        const QByteArray& old = m_report.files[size_t(position)].oldName;
        if (!m_stems)
            return isNewName(name, m_parts, counter, width, old);
        return isNewNameWithEnding(
            name, m_parts, counter, width,
            QByteArrayView(old).sliced(m_request.stemLengths[size_t(position)]));
    }
    // The code and the number a group of companions shares, as its names start.
    QByteArray groupName() const { return m_parts.initialCode + numberText(m_counter, m_width); }

    qint64 totalSize()
    {
        qint64 total = 0;
        for (const FileReport& file : m_report.files)
            total += m_files.fileSize(listed(file)).value_or(0);
        return total;
    }

    // Every listed file is done once, whether its copy or rename worked or not; every
    // group (a file on its own, or companions together) uses up one number.
    void fileDone()
    {
        ++m_progress.filesDone;
        m_progress.numbersSkipped = 0;
        m_control.progressed(m_progress);
    }

    // A file can skip many taken numbers, up to the overflow stop: the count of them is
    // reported now and then, so that the progress moves meanwhile.
    static constexpr int kSkippedReportEvery = 1024;

    void reportSkipped(const FileReport& file)
    {
        if (file.takenNumbers > 0 && file.takenNumbers % kSkippedReportEvery == 0) {
            m_progress.numbersSkipped = file.takenNumbers;
            m_control.progressed(m_progress);
        }
    }

    // The width for the counter and the name it gives the file at the position; false
    // on the overflow stop. The name planned for the file is the one it gets as long as
    // no name before it was taken: that one is kept then, not made a second time.
    bool nameFor(int position)
    {
        const std::optional<CounterWidth> fitting = widthForCounter(m_counter, m_width);
        if (!fitting) {
            m_report.end = BatchEnd::Overflow;
            return false;
        }
        m_width = *fitting;
        FileReport& file = m_report.files[size_t(position)];
        m_lastAttempted = &file;
        const size_t inBlock = size_t(position - m_block.start);
        if (position >= m_block.start && inBlock < m_block.intents.size() &&
            isNameAt(m_block.intents[inBlock].newName, position, m_counter, m_width))
            file.newName = m_block.intents[inBlock].newName;
        else
            file.newName = nameAt(position, m_counter, m_width);
        return true;
    }

    // The name the file at the position gets when no name is taken from the position
    // start on, the counter standing at counterAtStart there: one number a group.
    QByteArray nameIfNoneTaken(int position, int start, std::int32_t counterAtStart) const
    {
        const std::int32_t counter = counterAtStart + (groupIndex(position) - groupIndex(start));
        return nameAt(position, counter, widthForCounter(counter, m_width).value_or(m_width));
    }
    QByteArray nameIfNoneTaken(int position, int start) const
    {
        return nameIfNoneTaken(position, start, m_counter);
    }

    // The journal hears of the renames a block at a time, each with the name it gets when
    // no name is taken, so that a rename costs no journal write of its own; each block is
    // on the disk before its first rename, so that a power cut leaves a journal that
    // knows of every file touched. The next block is written, and put on the disk, while
    // the renames of the one before run: the flushes cost the batch no time of its own as
    // long as the renames of a block take longer than a flush. Blocks grow, so that a
    // short batch starts at once and a long one needs few flushes.
    static constexpr int kFirstBlock = 64;
    static constexpr int kLargestBlock = 4096;

    struct PlannedBlock {
        int start = 0;
        int end = 0;
        std::int32_t counter = 0; // at the block's start, as planned
        std::vector<BatchJournal::Planned> intents;
    };

    void runRenames(int count)
    {
        int size = kFirstBlock;
        for (int position = 0; position < count;) {
            if (m_control.cancelRequested()) {
                m_report.end = BatchEnd::Cancelled;
                return;
            }
            if (position == m_block.end) {
                if (!startBlock(position, groupAlignedEnd(position + size, count)))
                    return;
                size = std::min(size * 2, kLargestBlock);
                if (m_block.end < count)
                    m_ahead = planBlock(m_block.end, groupAlignedEnd(m_block.end + size, count),
                                        m_counter +
                                            (groupIndex(m_block.end) - groupIndex(m_block.start)));
            }
            const int end = groupEnd(position);
            if (end - position > 1 ? !renameGroup(position, end)
                                   : !renameListed(position, m_report.files[position]))
                return;
            for (; position < end; ++position)
                fileDone();
            ++m_counter;
        }
    }

    // The block from start on: the one planned ahead when its numbers still hold, else
    // one planned now; on the disk when this returns. False, with the batch ended, when
    // the journal could not take it.
    bool startBlock(int start, int end)
    {
        if (m_ahead.start == start && m_ahead.counter == m_counter && !m_ahead.intents.empty())
            m_block = std::move(m_ahead);
        else
            m_block = planBlock(start, end, m_counter);
        m_ahead = {};
        m_journal.durable();
        return journalKept();
    }

    // Writes the intents of the files from start to end, numbered from counter on, and
    // starts putting them on the disk.
    PlannedBlock planBlock(int start, int end, std::int32_t counter)
    {
        PlannedBlock block{start, end, counter, {}};
        block.intents.reserve(size_t(end - start));
        for (int position = start; position < end; ++position)
            block.intents.push_back(
                {position, &m_report.files[position].oldName,
                 nameIfNoneTaken(position, start, counter),
                 m_request.copyMode ? std::nullopt : inodeOf(position),
                 groupStart(position) == position ? groupEnd(position) - position : 1});
        m_journal.plannedIntents(block.intents);
        return block;
    }

    // A file off the plan (a name before it was taken): the journal hears of its name,
    // and of the names of the next few files, numbered on from it, and has them on the
    // disk before the rename. One flush for a run of files, not one a file.
    bool replanFrom(int position)
    {
        const int end = std::min(m_block.end, std::max(position + kFirstBlock, groupEnd(position)));
        std::vector<BatchJournal::Planned> intents;
        intents.reserve(size_t(end - position));
        for (int at = position; at < end; ++at) {
            BatchJournal::Planned& planned = m_block.intents[size_t(at - m_block.start)];
            planned.newName = nameIfNoneTaken(at, position);
            intents.push_back(planned);
        }
        m_journal.plannedIntents(intents);
        m_journal.durable();
        return journalKept();
    }

    // The inode of the listed file, so that the undo takes back only the file renamed:
    // as the folder's read gave it, once the first file looked up shows that this file
    // system gives the read the numbers its status gives. Where they differ (FUSE file
    // systems, FAT) the numbers are made up as files are looked at and may change before
    // the undo: nothing is recorded there, and the undo goes by the names alone. Without
    // numbers from a read, the file's status gives it. Nothing when the file is gone (its
    // rename fails).
    std::optional<quint64> inodeOf(int position)
    {
        const size_t at = size_t(position);
        const quint64 read = at < m_request.inodes.size() ? m_request.inodes[at] : 0;
        if (read != 0 && m_readInodes == ReadInodes::Trusted)
            return read;
        if (read != 0 && m_readInodes == ReadInodes::Untrusted)
            return std::nullopt;
        const std::optional<platform::FileIdentity> id =
            m_files.identity(listed(m_report.files[at]));
        if (!id)
            return std::nullopt;
        if (read != 0) {
            m_readInodes = id->inode == read ? ReadInodes::Trusted : ReadInodes::Untrusted;
            if (m_readInodes == ReadInodes::Untrusted)
                return std::nullopt;
        }
        return id->inode;
    }
    enum class ReadInodes { Unknown, Trusted, Untrusted };
    ReadInodes m_readInodes = ReadInodes::Unknown;

    // Whether the journal took every write so far; when it did not, the batch ends
    // before it touches another file.
    bool journalKept()
    {
        if (m_journal.ok())
            return true;
        m_report.end = BatchEnd::JournalFailed;
        return false;
    }

    // One or more attempts on the listed file. False when the batch must end here.
    bool renameListed(int position, FileReport& file)
    {
        m_progress.numbersSkipped = 0;
        for (;; ++m_counter, ++file.takenNumbers) {
            reportSkipped(file);
            if (!nameFor(position))
                return false;
            if (hasItsNewName(file))
                return true;
            if (file.newName != plannedName(position)) {
                // A name a normal file holds is passed over without a rename, and without
                // a word to the journal: nothing is touched.
                switch (takenName(file)) {
                case Taken::Yes:
                    continue;
                case Taken::LookupFailed:
                    return false;
                case Taken::No:
                    break;
                }
                if (!replanFrom(position))
                    return false;
            }
            const Attempt result = rename(position, file);
            if (result == Attempt::Done)
                return true;
            if (result == Attempt::EndBatch)
                return false;
        }
    }

    // The name the journal was told for the file at the position, in the block under way.
    const QByteArray& plannedName(int position) const
    {
        return m_block.intents[size_t(position - m_block.start)].newName;
    }

    // Companions share one number: every member's new name is looked up before any
    // member is renamed, and a name a normal file holds for any of them moves the whole
    // group on to the next number, so that a group never splits over two numbers. A
    // member that fails after that fails alone (a name taken since its look-up too); the
    // others keep their new names. False when the batch must end here.
    bool renameGroup(int start, int end)
    {
        // A member's own name is no other file's: it does not move the group on.
        if (!numberGroup(start, end, [this](FileReport& member) {
                return member.newName == member.oldName ? Taken::No : takenName(member);
            }))
            return false;
        bool offPlan = false;
        for (int position = start; position < end; ++position)
            offPlan = offPlan || m_report.files[position].newName != plannedName(position);
        if (offPlan && !replanFrom(start))
            return false;
        const QByteArray shared = groupName();
        for (int position = start; position < end; ++position) {
            FileReport& member = m_report.files[position];
            member.groupName = shared;
            if (hasItsNewName(member))
                continue;
            switch (rename(position, member)) {
            case Attempt::Done:
                break;
            case Attempt::NameTaken:
                fail(member, EEXIST);
                break;
            case Attempt::EndBatch:
                return false;
            }
        }
        return true;
    }

    // The number of the group from start to end: the first from the counter on under
    // which no member's new name is taken, as the mode judges a name (taken). Every
    // member's name is formed first. False when the batch must end here: the overflow
    // stop, or a look-up that failed.
    template <typename TakenName> bool numberGroup(int start, int end, TakenName taken)
    {
        m_progress.numbersSkipped = 0;
        for (;; ++m_counter) {
            reportSkipped(m_report.files[start]);
            for (int position = start; position < end; ++position) {
                if (!nameFor(position))
                    return false;
            }
            Taken found = Taken::No;
            for (int position = start; position < end && found == Taken::No; ++position)
                found = taken(m_report.files[position]);
            if (found == Taken::LookupFailed)
                return false;
            if (found == Taken::No)
                return true;
            for (int position = start; position < end; ++position)
                ++m_report.files[position].takenNumbers;
        }
    }

    // Copies are made a group at a time: the data of the whole group is written, put on
    // the disk by one flush, and only then do the copies get their names, in list order.
    // After a power cut each copy is there complete under its new name, or not at all,
    // at the cost of one flush a group instead of one a file.
    // A group ends at this many files, or once this much data is written, so that large
    // copies get their names, and their flush, without waiting for many others.
    static constexpr int kCopyGroupFiles = 1024;
    static constexpr qint64 kCopyGroupBytes = qint64{256} << 20;

    void runCopies(int count)
    {
        const int groupFiles = std::min(kCopyGroupFiles, m_files.stagingCapacity());
        for (int start = 0, stagedEnd = 0; start < count && m_report.end == BatchEnd::Completed;
             start = stagedEnd) {
            const int end = std::min(count, start + std::max(groupFiles, 1));
            std::vector<std::optional<platform::StagedCopy>> staged(size_t(end - start));
            std::vector<int> errors(size_t(end - start), 0);
            // The journal knows of the group before any of its copies is written, so
            // that an undo after a kill finds the batch and sweeps away what it left.
            m_block = planBlock(start, end, m_counter);
            if (!journalKept())
                return;
            stagedEnd = stageGroup(start, end, staged, errors);
            // Each copy is announced as it will be under its name, and the journal is put
            // on the disk while the copies' data is: it has the group's intents and
            // announcements there before the first copy gets its name, so that after a
            // power cut the undo knows every copy it finds.
            m_announced.assign(staged.size(), std::nullopt);
            std::vector<BatchJournal::Announcement> announcements;
            announcements.reserve(staged.size());
            for (size_t i = 0; i < staged.size(); ++i) {
                if (staged[i] && (m_announced[i] = m_files.stagedIdentity(*staged[i])))
                    announcements.push_back({start + int(i), *m_announced[i]});
            }
            m_journal.publishingAll(announcements);
            m_journal.flushAhead();
            if (std::any_of(staged.begin(), staged.end(),
                            [](const auto& c) { return c.has_value(); }) &&
                !m_files.flushStaged(m_request.folder)) {
                // Data that may not be on the disk gets no name.
                const int error = m_files.lastError();
                for (size_t i = 0; i < staged.size(); ++i) {
                    if (staged[i]) {
                        m_files.discardStaged(*staged[i]);
                        staged[i].reset();
                        errors[i] = error;
                    }
                }
            }
            m_journal.durable();
            if (!journalKept())
                return;
            for (int position = start; position < stagedEnd; ++position) {
                auto& copy = staged[size_t(position - start)];
                const int error = errors[size_t(position - start)];
                if (sharesNumber(position)
                        ? !publishMember(position, copy, error)
                        : !publishListed(position, m_report.files[position], copy, error))
                    break;
                fileDone();
                // A group's number is used up with its last member, which may be
                // copied with the next copies.
                if (position + 1 == groupEnd(position))
                    ++m_counter;
            }
            for (auto& copy : staged) {
                if (copy)
                    m_files.discardStaged(*copy);
            }
        }
    }

    // Writes the copies of the group's files; the position up to which it got, short of
    // the end when the group is full of data or the user stopped it.
    int stageGroup(int start, int end, std::vector<std::optional<platform::StagedCopy>>& staged,
                   std::vector<int>& errors)
    {
        const qint64 bytesBefore = m_progress.bytesDone;
        for (int position = start; position < end; ++position) {
            if (m_progress.bytesDone - bytesBefore >= kCopyGroupBytes)
                return position;
            if (m_control.cancelRequested()) {
                m_report.end = BatchEnd::Cancelled;
                return position;
            }
            // The name it is meant for: enough to refuse one the file system cannot hold
            // before any data is copied.
            m_watcher->position = position;
            auto& copy = staged[size_t(position - start)];
            copy = m_files.stageCopy(listed(m_report.files[position]),
                                     nameIfNoneTaken(position, start));
            if (!copy) {
                const int error = m_files.lastError();
                // A copy abandoned half-way leaves nothing behind.
                if (error == ECANCELED && m_control.cancelRequested()) {
                    m_report.end = BatchEnd::Cancelled;
                    return position;
                }
                errors[size_t(position - start)] = error;
            }
        }
        return end;
    }

    // Gives the staged copy its name, trying the next number while a name is taken.
    // False when the batch must end here.
    bool publishListed(int position, FileReport& file, std::optional<platform::StagedCopy>& copy,
                       int stagingError)
    {
        m_progress.numbersSkipped = 0;
        for (;; ++m_counter, ++file.takenNumbers) {
            reportSkipped(file);
            if (!nameFor(position))
                return false;
            switch (publishNamed(position, file, copy, stagingError)) {
            case Attempt::Done:
                return true;
            case Attempt::NameTaken:
                continue;
            case Attempt::EndBatch:
                return false;
            }
        }
    }

    // Gives the staged copy the file's new name, once named. Done too for a file that
    // keeps its name (its staged copy, never named, is dropped with the group's) and for
    // one whose copy could not be staged, which fails.
    Attempt publishNamed(int position, FileReport& file, std::optional<platform::StagedCopy>& copy,
                         int stagingError)
    {
        if (hasItsNewName(file))
            return Attempt::Done;
        if (!copy) {
            fail(file, stagingError);
            return Attempt::Done;
        }
        // A copy never replaces anything either: a name held by an entry of any kind
        // counts as taken, as in rename mode.
        return publish(position, file, copy);
    }

    // A file whose new name is the one it has keeps it and takes its number: its own name
    // is no other file's, so it is not passed over as taken.
    static bool hasItsNewName(FileReport& file)
    {
        if (file.newName != file.oldName)
            return false;
        file.outcome = FileOutcome::AlreadyNamed;
        return true;
    }
    // Gives the staged copy the file's new name; the journal hears of a name off the
    // plan before the copy gets it.
    Attempt publish(int position, FileReport& file, std::optional<platform::StagedCopy>& copy)
    {
        if (!tellOffPlanCopy(position, file))
            return Attempt::EndBatch;
        m_watcher->position = position;
        m_watcher->changed.reset();
        switch (m_files.publishStaged(*copy, file.newName)) {
        case CopyResult::Copied:
            file.outcome = FileOutcome::Copied;
            m_journal.copied(position, m_watcher->changed);
            copy.reset();
            return Attempt::Done;
        case CopyResult::DestinationTaken:
            return Attempt::NameTaken;
        case CopyResult::Failed:
            break;
        }
        // The journal refused the copy's announcement: it got no name.
        if (!journalKept())
            return Attempt::EndBatch;
        fail(file, m_files.lastError());
        copy.reset();
        return Attempt::Done;
    }

    // The journal hears of a copy's name off the plan before the copy gets it: a new
    // intent stands for the file anew, and its announcement follows it. False when the
    // journal could not take it.
    bool tellOffPlanCopy(int position, const FileReport& file)
    {
        if (file.newName == plannedName(position))
            return true;
        m_journal.intent(position, file.oldName, file.newName);
        if (const auto& announced = m_announced[size_t(position - m_block.start)])
            m_journal.publishing(position, *announced);
        m_journal.durable();
        return journalKept();
    }

    // The copies of companions share one number, taken when the group's first member
    // is copied: a name held by an entry of any kind for any member moves the whole
    // group on to the next number first. A member whose name is taken after that (by
    // another program, since it was looked at) fails alone. False when the batch must
    // end here.
    bool publishMember(int position, std::optional<platform::StagedCopy>& copy, int stagingError)
    {
        // A name held by an entry of any kind is taken for a copy.
        const auto held = [this](const FileReport& member) {
            return member.newName != member.oldName &&
                           m_files.identity({m_request.folder, member.newName})
                       ? Taken::Yes
                       : Taken::No;
        };
        if (position == groupStart(position) && !numberGroup(position, groupEnd(position), held))
            return false;
        FileReport& file = m_report.files[position];
        if (!nameFor(position))
            return false;
        file.groupName = groupName();
        switch (publishNamed(position, file, copy, stagingError)) {
        case Attempt::Done:
            return true;
        case Attempt::NameTaken:
            fail(file, EEXIST);
            return true;
        case Attempt::EndBatch:
            return false;
        }
        return true;
    }

    // Whether a normal file holds the file's new name, as a failed rename would find;
    // a folder that cannot be looked into ends the batch, as there.
    Taken takenName(FileReport& file)
    {
        const platform::NormalFileLookup found =
            m_files.findNormalFile({m_request.folder, file.newName});
        switch (found.answer) {
        case LookupAnswer::NormalFile:
            return characterCount(found.name) > kLongestUntakenName ? Taken::Yes : Taken::No;
        case LookupAnswer::Nothing:
            return Taken::No;
        case LookupAnswer::Failed:
            break;
        }
        fail(file, m_files.lastError());
        m_report.end = BatchEnd::LookupFailed;
        return Taken::LookupFailed;
    }

    Attempt rename(int position, FileReport& file)
    {
        // The rename refuses to replace, so its success proves the name was free: the
        // look-up among normal files would have found nothing there. The look-up is
        // therefore needed only when the rename fails, to tell a taken name (try the
        // next number) from a refused one (the file keeps its name).
        if (m_files.renameFile(listed(file), file.newName)) {
            file.outcome = FileOutcome::Renamed;
            // The very file renamed, for its undo: an editor's save between the folder's
            // read and the rename is what was renamed, and a file system without stable
            // inode numbers is known by the file's size and times.
            m_journal.renamed(position, m_journal.recording()
                                            ? m_files.identity({m_request.folder, file.newName})
                                            : std::nullopt);
            return Attempt::Done;
        }
        const int renameError = m_files.lastError();
        const platform::NormalFileLookup found =
            m_files.findNormalFile({m_request.folder, file.newName});
        switch (found.answer) {
        case LookupAnswer::NormalFile:
            if (characterCount(found.name) > kLongestUntakenName)
                return Attempt::NameTaken;
            break;
        case LookupAnswer::Nothing:
            break;
        case LookupAnswer::Failed:
            // A folder that cannot be looked into fails the same way for every number:
            // trying them all would only run the counter up to the overflow stop.
            fail(file, m_files.lastError());
            m_report.end = BatchEnd::LookupFailed;
            return Attempt::EndBatch;
        }
        if (renameError == EEXIST) {
            file.outcome = FileOutcome::KeptName;
        } else {
            fail(file, renameError);
        }
        return Attempt::Done;
    }

    static void fail(FileReport& file, int error)
    {
        file.outcome = FileOutcome::Failed;
        file.error = error;
    }

    // The bits of the last file the batch reached in rename mode, read once at the end:
    // the batch does not change them, so they are the bits it had before. A file that
    // got its new name is read there, its hidden bit still that of its old name. When
    // a file cannot be read (it is gone), the one before it counts.
    std::optional<int> bitsOfLastFileRead()
    {
        if (!m_lastAttempted)
            return std::nullopt;
        for (auto at = m_lastAttempted - m_report.files.data(); at >= 0; --at) {
            const FileReport* file = &m_report.files[size_t(at)];
            const bool renamed = file->outcome == FileOutcome::Renamed;
            const QByteArray& current = renamed ? file->newName : file->oldName;
            const std::optional<int> bits = m_files.attributes({m_request.folder, current});
            if (!bits)
                continue;
            int result = *bits & ~platform::kAttributeHidden;
            if (platform::isHiddenName(file->oldName))
                result |= platform::kAttributeHidden;
            return result;
        }
        return std::nullopt;
    }

    const BatchRequest& m_request;
    FilePath m_listed{m_request.folder, {}};
    platform::FileOperations& m_files;
    BatchControl& m_control;
    BatchJournal& m_journal;
    const NameBytes m_parts;
    BatchReport m_report;
    BatchProgress m_progress;
    std::int32_t m_counter = 0;
    CounterWidth m_width = 0;
    const FileReport* m_lastAttempted = nullptr;
    CopyProgress* m_watcher = nullptr;
    PlannedBlock m_block; // the renames under way
    PlannedBlock m_ahead; // the next ones, on their way to the disk
    // The copies of the group under way as they were announced, by place in the group.
    std::vector<std::optional<platform::FileIdentity>> m_announced;
    // The groups of companions: each position's group (and the count of groups at the
    // end) and where each group starts (the end last); empty when each file is a group
    // of its own. Whether the names keep all that follows their stems.
    std::vector<int> m_groupOf;
    std::vector<int> m_groupStart;
    int m_groupCount = 0;
    bool m_stems = false;
};

} // namespace

BatchReport runRenameBatch(const BatchRequest& request, platform::FileOperations& files,
                           BatchControl* control, BatchJournal* journal)
{
    NoControl noControl;
    NoJournal noJournal;
    return Batch(request, files, control ? *control : noControl, journal ? *journal : noJournal)
        .run();
}

} // namespace tavrel::engine
