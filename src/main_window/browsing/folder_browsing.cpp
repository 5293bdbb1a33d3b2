#include "main_window/browsing/folder_browsing.h"

#include "engine/file_pattern.h"
#include "engine/numbers.h"
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/refused_field_look.h"
#include "platform/files/file_name.h"
#include "platform/files/volumes.h"
#include "texts/batch_messages.h"
#include "texts/manual_order_texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>

namespace tavrel::main_window {
namespace {

// How long a chosen volume may take to answer before it counts as unreadable.
constexpr std::chrono::milliseconds kVolumeAnswerLimit{2000};

} // namespace

FolderBrowsing::FolderBrowsing(const MainWindowControls& controls, QObject* parent)
    : QObject(parent), m_c(controls)
{
    m_lastFolderOnDrive.insert(m_c.drive1->driveOf(m_c.dir1->folder()), m_c.dir1->folder());
    connect(m_c.drive1, &DriveChooser::driveChanged, this, &FolderBrowsing::onDriveChanged);
    connect(m_c.dir1, &FolderList::folderChanged, this, &FolderBrowsing::onFolderChanged);
    connect(m_c.text1, &QLineEdit::textChanged, this, &FolderBrowsing::onPatternTextChanged);
    connect(m_c.file1, &QAbstractItemModel::modelReset, this, &FolderBrowsing::onFoundFilesReset);
    // The list follows the folder: another program's changes come in Dir1's new reading.
    connect(m_c.dir1, &FolderList::listingRefreshed, this,
            [this] { m_c.file1->takeListing(m_c.dir1->listing()); });
    connect(m_c.file1, &FoundFilesModel::staleListingKept, m_c.dir1, &FolderList::scheduleRefresh);
    connect(m_c.dir1, &FolderList::folderGone, this, &FolderBrowsing::onFolderGone);
    m_c.file1->setFolderFollowed(m_c.dir1->followsChanges());
}

void FolderBrowsing::onDriveChanged()
{
    const QByteArray drive = m_c.drive1->currentDrive();
    const QByteArray last = m_lastFolderOnDrive.value(drive, drive);
    // A volume that stopped answering (a stopped FUSE daemon, a dead network server)
    // would block reading its folders: ask it first, off this thread and in limited time.
    if (platform::volumeAnswers(drive, kVolumeAnswerLimit) &&
        (m_c.dir1->setFolder(last) || (last != drive && m_c.dir1->setFolder(drive))))
        return;
    // The drive cannot be read: select again the drive of the folder still shown. That
    // raises this handler once more, nested; when that drive fails too, selecting the
    // drive already selected raises nothing and the chain ends.
    m_c.drive1->setDriveFromPath(m_c.dir1->folder());
}

void FolderBrowsing::onFolderChanged()
{
    const QByteArray folder = m_c.dir1->folder();
    m_lastFolderOnDrive.insert(m_c.drive1->driveOf(folder), folder);
    m_goneNote.clear();
    m_c.file1->setFolderFollowed(m_c.dir1->followsChanges());
    m_c.file1->setFolder(folder, m_c.dir1->listing());
}

void FolderBrowsing::onFolderGone()
{
    // Nothing of another folder is listed in its place: the list stays empty, and armed
    // for nothing, until the user picks a folder. Drive1 shows the volume of the folder
    // Dir1 now shows, without opening anything there.
    const QByteArray gone = m_c.dir1->folder();
    m_lastFolderOnDrive.remove(m_c.drive1->driveOf(gone));
    m_goneNote = QCoreApplication::translate("MainWindow",
                                             "A pasta %1 não existe mais: foi apagada, movida ou "
                                             "desmontada. Escolha outra pasta.")
                     .arg(platform::nameText(gone));
    {
        const QSignalBlocker quietDrive(m_c.drive1);
        m_c.drive1->setDriveFromPath(m_c.dir1->shownFolder());
    }
    m_c.file1->setFolderFollowed(false);
    m_c.file1->setFolder({});
    onFoundFilesReset();
}

void FolderBrowsing::onPatternTextChanged()
{
    // A refused pattern leaves the previous one in force and List1 as it is; the field
    // shows that it is refused until its pattern is valid again.
    const bool accepted = m_c.file1->setPattern(engine::trimmedPattern(m_c.text1->text()));
    showFieldRefused(m_c.text1, !accepted,
                     QCoreApplication::translate("MainWindow",
                                                 "Um padrão não pode conter \"/\": vale ainda o "
                                                 "padrão anterior, \"%1\".")
                         .arg(m_c.file1->pattern()));
}

void FolderBrowsing::onFoundFilesReset()
{
    m_c.label2->setText(QString::number(m_c.file1->count()));
    // Files left out by the capacity cut are named, not numbered in silence; nor does
    // the order set by hand go without a word.
    QStringList notes;
    if (!m_goneNote.isEmpty())
        notes << m_goneNote;
    if (m_c.file1->manualOrderDropped())
        notes << texts::manualOrderDropped();
    if (m_goneNote.isEmpty() && m_c.file1->leftOut() > 0)
        notes << texts::leftOutNote(m_c.file1->leftOut());
    const QString note = notes.join(u'\n');
    m_c.label2->setToolTip(note);
    m_c.list1->setToolTip(note);
    m_c.list1->setEmptyNote(m_goneNote);
    // The order the user made is gone from under their eyes: the line shows at once
    // beside the list, while the window is the one in use.
    if (m_c.file1->manualOrderDropped() && m_c.list1->isActiveWindow())
        QToolTip::showText(m_c.list1->mapToGlobal(QPoint(0, m_c.list1->height())),
                           texts::manualOrderDropped(), m_c.list1);
    Q_EMIT foundFilesRebuilt();
}

} // namespace tavrel::main_window
