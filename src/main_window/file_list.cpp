#include "file_list.h"

namespace tavrel::main_window {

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
    m_entries = engine::listMatchingFiles(m_folder, m_pattern);
}

} // namespace tavrel::main_window
