/*
 * Turns one reading of a folder into the list's lines and tells listeners by signal. setFolder
 * opens a folder and records its device and inode; changes seen later pass through a throttle
 * timer to refresh, which checks that identity before it reads again. When the folder is lost,
 * enterGone fills the list from an ancestor while m_folder keeps the lost path, until a setFolder
 * succeeds.
 */
#include "main_window/browsing/folder_list.h"

#include "platform/files/folder_argument.h"
#include "resources/resources.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <sys/stat.h>

namespace tavrel::main_window {
namespace {

// The path is kept as bytes beside the text: the text is indented and decoded from UTF-8, so a
// name that is not valid UTF-8 could not be got back from it.
constexpr int kPathRole = Qt::UserRole;

QString indent(int depth)
{
    return QString(depth * 2, u' ');
}

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::openItem);
    m_refreshSoon.setSingleShot(true);
    connect(&m_refreshSoon, &QTimer::timeout, this, &FolderList::onFolderTouched);
    connect(&m_watch, &platform::FolderChangeWatch::entriesChanged, this,
            &FolderList::scheduleRefresh);
    connect(&m_watch, &platform::FolderChangeWatch::folderGone, this, &FolderList::scheduleRefresh);
    m_lookAgain.setInterval(1000);
    connect(&m_lookAgain, &QTimer::timeout, this, [this] {
        if (m_listing && !m_listing->isCurrent())
            scheduleRefresh();
    });
}

QByteArray FolderList::pathOf(const QListWidgetItem* item)
{
    return item ? item->data(kPathRole).toByteArray() : QByteArray();
}

bool FolderList::setFolder(const QByteArray& path)
{
    // This also refuses the empty path that pathOf gives for no item.
    if (!path.startsWith('/'))
        return false;
    const QByteArray folder = platform::openFolderArgument(path).path;
    // Filling comes before any member is set, so a failure leaves the open folder and the gone
    // state untouched.
    if (folder.isEmpty() || !fill(folder))
        return false;
    const bool wasGone = m_gone;
    m_gone = false;
    m_shown = folder;
    // Opening the open folder again only refills the lines. After the gone state the same path
    // counts as a new opening, since a folder made again there can have another inode.
    if (folder == m_folder && !wasGone)
        return true;
    m_folder = folder;
    struct stat st {};
    if (::stat(m_folder.constData(), &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    // The watch must be set before the signal: FolderBrowsing asks followsChanges() inside its
    // handler.
    watchShown();
    Q_EMIT folderChanged();
    return true;
}

void FolderList::watchShown()
{
    if (m_watch.watch(m_shown))
        m_lookAgain.stop();
    else
        m_lookAgain.start();
}

void FolderList::scheduleRefresh()
{
    // A throttle, not a wait for quiet: a folder written without pause is still read
    // again within a second.
    if (m_refreshSoon.isActive())
        return;
    // The wait is twice the last read, within limits: a read of 50 ms gives 250, one of 200 gives
    // 400, one of 1000 gives 700.
    constexpr int kSoonest = 250, kLatest = 700;
    m_refreshSoon.start(std::clamp(2 * m_lastReadMilliseconds, kSoonest, kLatest));
}

bool FolderList::checkFolderStillThere()
{
    if (m_gone || m_folder.isEmpty())
        return !m_gone;
    struct stat st {};
    if (::stat(m_folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == m_device &&
        st.st_ino == m_inode)
        return true;
    enterGone();
    return false;
}

void FolderList::enterGone()
{
    if (m_gone)
        return;
    m_gone = true;
    m_refreshSoon.stop();
    m_refreshPending = false;
    // The nearest folder above the gone one that can still be read; "/" at worst.
    QByteArray above = m_folder;
    // With "/a/b/c" open and "/a/b" removed, "/a/b" fails to fill and "/a" is shown. The slash at
    // index 0 in "/a" leads to "/", where the loop ends even if that cannot be read.
    for (;;) {
        const qsizetype slash = above.lastIndexOf('/');
        above = slash <= 0 ? QByteArray("/") : above.left(slash);
        if (fill(above) || above == "/")
            break;
    }
    m_shown = above;
    watchShown();
    Q_EMIT folderGone();
}

void FolderList::refreshIfStale()
{
    if (m_gone || !m_listing)
        return;
    // A running timer or the pending flag means a change was seen but not read; both are cleared
    // so that it is not read twice.
    if (m_refreshSoon.isActive() || m_refreshPending || !m_listing->isCurrent()) {
        m_refreshSoon.stop();
        m_refreshPending = false;
        refresh();
    }
}

void FolderList::onFolderTouched()
{
    if (!window()->isEnabled()) {
        m_refreshPending = true;
        return;
    }
    refresh();
}

void FolderList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // Catches up on the reading that onFolderTouched put off while the window was disabled.
    if (event->type() == QEvent::EnabledChange && m_refreshPending && window()->isEnabled()) {
        m_refreshPending = false;
        refresh();
    }
}

void FolderList::refresh()
{
    // Both are taken before fill, which deletes the items and selects the shown folder; that
    // selection stands if the chosen path is no longer listed.
    const QByteArray chosen = pathOf(currentItem());
    const int scrolled = verticalScrollBar()->value();
    if (m_shown.isEmpty())
        return;
    if (!m_gone && !checkFolderStillThere())
        return;
    QElapsedTimer reading;
    reading.start();
    if (!fill(m_shown)) {
        // The open folder cannot be read any more: it went away (or its volume did).
        if (!m_gone)
            enterGone();
        return;
    }
    m_lastReadMilliseconds = static_cast<int>(reading.elapsed());
    for (int row = 0; row < count(); ++row) {
        if (pathOf(item(row)) == chosen) {
            setCurrentRow(row);
            break;
        }
    }
    verticalScrollBar()->setValue(scrolled);
    // While gone, the reading is an ancestor's, which the file list must not take.
    if (!m_gone)
        Q_EMIT listingRefreshed();
}

bool FolderList::fill(const QByteArray& folder)
{
    std::shared_ptr<engine::FolderListing> listing = engine::FolderListing::read(folder);
    if (!listing)
        return false;
    m_listing = listing;
    clear();
    // Our own folders, not the icon theme's: a theme's icons are looked for in its
    // folders on the disk at every start.
    const QIcon openIcon = resources::openFolderIcon();
    const QIcon closedIcon = resources::closedFolderIcon();
    int depth = 0;
    QByteArray sofar;
    auto addLine = [&](const QString& text, const QByteArray& itemPath, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, indent(depth) + text, this);
        item->setData(kPathRole, itemPath);
        // A long name runs past the list's edge; the tooltip shows it whole.
        item->setToolTip(text);
        return item;
    };
    QListWidgetItem* current = addLine(QStringLiteral("/"), "/", openIcon);
    // For "/srv/data" the split gives "", "srv" and "data": "/" stands unindented, "srv" by two
    // spaces, "data" by four, and the subfolders by six.
    for (const QByteArray& part : folder.split('/')) {
        if (part.isEmpty())
            continue;
        sofar += '/' + part;
        ++depth;
        current = addLine(QString::fromUtf8(part), sofar, openIcon);
    }
    ++depth;
    // Without the empty prefix, subfolders of "/" would get paths such as "//srv".
    const QByteArray prefix = folder == "/" ? QByteArray() : folder;
    for (const platform::FileName& name : listing->subfolders()) {
        // Dot folders are the desktop's hidden settings folders; they stay out of sight.
        if (!name.bytes.startsWith('.'))
            addLine(name.text, prefix + '/' + name.bytes, closedIcon);
    }
    setCurrentItem(current);
    return true;
}

void FolderList::openItem(QListWidgetItem* item)
{
    // setFolder's refill deletes the item, so its path is copied out first.
    if (item)
        setFolder(pathOf(item));
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace tavrel::main_window
