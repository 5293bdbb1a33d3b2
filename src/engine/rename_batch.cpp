#include "rename_batch.h"

#include "name_scheme.h"
#include "numbers.h"

#include <optional>

namespace tavrel::engine {
namespace {

using platform::CopyResult;
using platform::FilePath;

// Names of 3 characters or fewer never count as taken.
constexpr int kLongestUntakenName = 3;

int characterCount(const QByteArray& name)
{
    int count = 0;
    for (const QChar c : QString::fromUtf8(name)) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

// The bits kept in Command1's tag, read back as the number at the start of its text.
int rememberedBits(const BatchWindow& window)
{
    return static_cast<int>(platform::leadingNumberValue(window.tag()));
}

class FileRun {
public:
    FileRun(BatchWindow& window, platform::FileOperations& files, int position)
        : m_window(window), m_files(files), m_position(position)
    {
    }

    // One or more attempts on the listed file. False on the overflow stop.
    bool run(std::int32_t& counter, CounterWidth& width)
    {
        for (;; ++counter) {
            const std::optional<CounterWidth> fitting = widthForCounter(counter, width);
            if (!fitting) {
                m_window.showMessage(overflowMessage());
                putBitsBack(listedFile());
                return false;
            }
            width = *fitting;
            if (!attempt(counter, width))
                return true;
        }
    }

private:
    FilePath listedFile() const { return {m_window.folder(), m_window.listItem(m_position)}; }

    // True when the new name was taken and the file needs another attempt.
    bool attempt(std::int32_t counter, CounterWidth width)
    {
        const FilePath source = listedFile();
        const NameParts parts{m_window.initialCode(), m_window.customExtensionChosen(),
                              m_window.customExtension()};
        const QByteArray name = newName(parts, counter, width, source.name);
        const FilePath destination{source.folder, name};

        // A copy never replaces anything either: a name held by an entry of any kind
        // counts as taken, as in rename mode.
        if (m_window.copyMode())
            return m_files.copyFile(source, name) == CopyResult::DestinationTaken;

        if (m_firstAttempt) {
            // Later attempts leave the tag alone: it keeps the bits from before the batch.
            m_firstAttempt = false;
            if (const std::optional<int> bits = m_files.attributes(source)) {
                m_window.setTag(QString::number(*bits));
                m_bitsInTag = true;
            }
        }
        m_files.setAttributes(source, 0);

        // The rename refuses to replace, so its success proves the name was free: the
        // look-up among normal files would have found nothing there. The look-up is
        // therefore needed only when the rename fails, to tell a taken name (try the
        // next number) from a refused one (the file keeps its name).
        if (m_files.renameFile(source, name)) {
            m_files.setAttributes(destination, rememberedBits(m_window));
            return false;
        }
        const std::optional<QByteArray> found = m_files.findNormalFile(destination);
        if (!found || characterCount(*found) > kLongestUntakenName)
            return true;
        putBitsBack(source);
        return false;
    }

    // A file that keeps its name gets back the bits it had before the batch.
    void putBitsBack(const FilePath& file)
    {
        if (m_bitsInTag)
            m_files.setAttributes(file, rememberedBits(m_window));
    }

    BatchWindow& m_window;
    platform::FileOperations& m_files;
    const int m_position;
    bool m_firstAttempt = true;
    bool m_bitsInTag = false; // the tag holds this file's own bits, which the batch cleared
};

} // namespace

void runRenameBatch(BatchWindow& window, platform::FileOperations& files)
{
    if (window.startText().isEmpty())
        window.setStartText(defaultStartText());
    const QString startText = window.startText();
    CounterWidth width = widthOfStartText(startText);

    if (!capacityAccepted(startText, window.listCount())) {
        window.showMessage(capacityMessage());
        window.unlock();
        return;
    }

    window.lock();
    std::int32_t counter = startNumber(startText);
    const int count = window.listCount();
    for (int position = 0; position < count; ++position) {
        if (!FileRun(window, files, position).run(counter, width)) {
            window.unlock();
            return;
        }
        // Every listed file uses up one number, whether its copy or rename worked or not.
        ++counter;
    }
    window.relist();
    window.unlock();
}

} // namespace tavrel::engine
