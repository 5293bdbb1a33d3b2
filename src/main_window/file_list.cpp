#include "file_list.h"

#include "folder_reader.h"

#include <algorithm>

namespace tavrel::main_window {

std::vector<ListedName> listMatchingFiles(const QByteArray& folder,
                                          const platform::FilePattern& pattern)
{
    std::vector<ListedName> names;
    if (pattern.isEmpty())
        return names;
    platform::forEachFolderEntry(folder, [&](const char* bytes, platform::EntryKind kind) {
        if (kind != platform::EntryKind::File)
            return;
        platform::FileName name = platform::FileName::fromBytes(QByteArray(bytes));
        QString key = platform::FileNameOrder::foldedText(name.text);
        if (pattern.matchesFolded(key))
            names.push_back({std::move(name), std::move(key)});
    });
    const auto less = [](const ListedName& a, const ListedName& b) {
        return platform::FileNameOrder::less(a.key, a.name, b.key, b.name);
    };
    if (names.size() > static_cast<size_t>(kListCapacity)) {
        std::partial_sort(names.begin(), names.begin() + kListCapacity, names.end(), less);
        names.resize(kListCapacity);
    } else {
        std::sort(names.begin(), names.end(), less);
    }
    return names;
}

FileList::FileList(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FileList::setFolder(const QByteArray& folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    refresh();
    Q_EMIT folderChanged();
}

bool FileList::setPattern(const QString& pattern)
{
    if (pattern.contains(u'/'))
        return false;
    if (pattern == m_patternText)
        return true;
    m_patternText = pattern;
    m_pattern = platform::FilePattern(pattern);
    refresh();
    Q_EMIT patternChanged();
    return true;
}

void FileList::refresh()
{
    m_entries = listMatchingFiles(m_folder, m_pattern);
}

} // namespace tavrel::main_window
