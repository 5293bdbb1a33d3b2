/*
 * Works with two caches, the folder's listing and the entries selected from it, each dropped on
 * its own terms. A new pattern drops only the entries; another folder or a refresh drops both, and
 * entries() rebuilds what is gone.
 */
#include "main_window/file_list.h"

namespace tavrel::main_window {

FileList::FileList(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FileList::setFolder(const QByteArray& folder, std::shared_ptr<engine::FolderListing> justRead)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_listing = justRead && justRead->folder() == folder ? std::move(justRead) : nullptr;
    // Cleared before the signal, so that a slot asking for the entries gets the new folder's.
    m_entriesValid = false;
    Q_EMIT folderChanged();
}

bool FileList::setPattern(const QString& pattern)
{
    if (pattern.contains(u'/'))
        return false;
    if (pattern == m_patternText)
        return true;
    m_patternText = pattern;
    m_pattern = engine::FilePattern(pattern);
    m_entriesValid = false;
    Q_EMIT patternChanged();
    return true;
}

void FileList::refresh()
{
    m_listing = nullptr;
    m_entriesValid = false;
}

const FoundFiles& FileList::entries() const
{
    if (m_entriesValid)
        return m_entries;
    // With an empty pattern or no listing this empty result counts as valid too, and the folder is
    // not tried again until the next change.
    m_entries = {};
    if (!m_pattern.isEmpty()) {
        // The kept listing serves only while the folder's watch and times show that no
        // other program changed the folder since it was read.
        if (!m_listing || !m_listing->isCurrent())
            m_listing = engine::FolderListing::read(m_folder);
        if (m_listing)
            m_entries = {m_listing, m_listing->matching(m_pattern)};
    }
    m_entriesValid = true;
    return m_entries;
}

} // namespace tavrel::main_window
