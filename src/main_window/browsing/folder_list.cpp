#include "main_window/browsing/folder_list.h"

#include "platform/files/folder_argument.h"
#include "resources/resources.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace tavrel::main_window {
namespace {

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
    m_refreshSoon.setInterval(200);
    connect(&m_refreshSoon, &QTimer::timeout, this, &FolderList::onFolderTouched);
    connect(&m_watch, &platform::FolderChangeWatch::entriesChanged, &m_refreshSoon,
            qOverload<>(&QTimer::start));
    connect(&m_watch, &platform::FolderChangeWatch::folderGone, &m_refreshSoon,
            qOverload<>(&QTimer::start));
    m_lookAgain.setInterval(1000);
    connect(&m_lookAgain, &QTimer::timeout, this, [this] {
        if (m_listing && !m_listing->isCurrent())
            m_refreshSoon.start();
    });
}

QByteArray FolderList::pathOf(const QListWidgetItem* item)
{
    return item ? item->data(kPathRole).toByteArray() : QByteArray();
}

bool FolderList::setFolder(const QByteArray& path)
{
    if (!path.startsWith('/'))
        return false;
    const QByteArray folder = platform::openFolderArgument(path).path;
    if (folder.isEmpty() || !fill(folder))
        return false;
    if (folder == m_folder)
        return true;
    m_folder = folder;
    if (m_watch.watch(m_folder))
        m_lookAgain.stop();
    else
        m_lookAgain.start();
    Q_EMIT folderChanged();
    return true;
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
    if (event->type() == QEvent::EnabledChange && m_refreshPending && window()->isEnabled()) {
        m_refreshPending = false;
        refresh();
    }
}

void FolderList::refresh()
{
    const QByteArray chosen = pathOf(currentItem());
    const int scrolled = verticalScrollBar()->value();
    if (m_folder.isEmpty() || !fill(m_folder))
        return;
    for (int row = 0; row < count(); ++row) {
        if (pathOf(item(row)) == chosen) {
            setCurrentRow(row);
            break;
        }
    }
    verticalScrollBar()->setValue(scrolled);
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
    for (const QByteArray& part : folder.split('/')) {
        if (part.isEmpty())
            continue;
        sofar += '/' + part;
        ++depth;
        current = addLine(QString::fromUtf8(part), sofar, openIcon);
    }
    ++depth;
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
