#include "main_window/window/main_window.h"

#include "about_window/about_window.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/batch_work/batch_controller.h"
#include "main_window/batch_work/form_fields.h"
#include "main_window/batch_work/order_facts_reading.h"
#include "main_window/batch_work/remembered_choices.h"
#include "main_window/batch_work/rename_batch_button.h"
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/browsing/order_setting.h"
#include "main_window/window/parameter_fields.h"
#include "main_window/window/position_persistence.h"
#include "main_window/window/window_size_rule.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/twips.h"
#include "platform/files/current_folder.h"
#include "platform/files/mount_watch.h"
#include "resources/resources.h"
#include "texts/preset_texts.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tavrel::main_window {
namespace {

// Client area as designed.
constexpr int kClientWidthTwips = 5220;
constexpr int kClientHeightTwips = 3555;

} // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("TAVREL"));
    setWindowIcon(resources::programIcon());
    // Minimum and maximum size hints at the designed client area: a window manager that
    // honours them offers neither a resize nor a maximise.
    setFixedSize(platform::twipsSize(kClientWidthTwips, kClientHeightTwips));

    m_c = buildMainWindowControls(this);
    // The choices kept when the window last closed, while the user asks for that: filled
    // in before any handler is connected, so that nothing is listed or read for them.
    const std::optional<engine::Preset> remembered = rememberedChoices();
    if (remembered)
        fillFieldsFromForm(m_c, remembered->form);

    // Start on the process's current drive and folder with the designed pattern,
    // without raising any change event: List1 stays empty until the first change, unless
    // the folder was asked for on the command line.
    const QByteArray start =
        options.startFolder.isEmpty() ? platform::currentFolder() : options.startFolder;
    const bool fromMountTable = options.volumes.empty();
    m_c.drive1->setVolumes(fromMountTable ? platform::mountedVolumes()
                                          : std::move(options.volumes));
    {
        const QSignalBlocker quietDrive(m_c.drive1);
        const QSignalBlocker quietFolder(m_c.dir1);
        m_c.drive1->setDriveFromPath(start);
        if (!m_c.dir1->setFolder(start))
            m_c.dir1->setFolder(m_c.drive1->currentDrive());
        m_c.file1->setStart(m_c.dir1->folder(), m_c.text1->text(),
                            remembered ? remembered->form.order : storedOrderChoice(),
                            m_c.dir1->listing(),
                            remembered ? remembered->form.companions : storedCompanionsChoice());
    }

    auto* batches = new BatchController(this);
    // The orders by date and size read what they need of the files as a batch runs:
    // beside the window thread, with the progress dialog after a moment.
    m_c.file1->setFactsReader(OrderFactsReading(*batches));
    m_browsing = new FolderBrowsing(m_c, this);
    if (options.listAtStart)
        m_c.file1->list();
    connect(m_c.image2, &platform::ImageButton::clicked, this,
            [this] { about_window::showAboutWindowModal(this); });
    new ParameterFields(m_c, this);
    new RenameBatchButton(this, m_c, *batches);
    new BatchActions(this, m_c, *batches);
    new WindowSizeRule(this, platform::twipsSize(kClientWidthTwips, kClientHeightTwips));
    // The load step: the saved position is in place before the window is first shown.
    auto* position = new PositionPersistence(this, m_c.image1);
    connect(position, &PositionPersistence::ending, this, [this] { rememberChoices(m_c); });
    m_c.drive1->setFocus();
    // A kept value that gave its field's default is named once the window shows.
    if (remembered && !remembered->damaged.empty())
        QTimer::singleShot(0, this, [this, message = texts::damagedValuesMessage(*remembered)] {
            platform::showMessage(this, message, platform::kStyleWarning);
        });

    // A USB stick or a network share mounted later joins the drive list.
    if (fromMountTable) {
        auto* mounts = new platform::MountWatch(this);
        connect(mounts, &platform::MountWatch::changed, this, &MainWindow::followMountTable);
    }
}

void MainWindow::followMountTable()
{
    // A batch holds the window: the folder it works in must not change under it.
    if (!isEnabled()) {
        m_mountsChanged = true;
        return;
    }
    m_mountsChanged = false;
    // A volume unmounted under the open folder takes the folder with it: the list goes
    // empty (see FolderList's gone state) instead of moving to a folder the user did not
    // pick.
    m_c.dir1->checkFolderStillThere();
    m_c.drive1->setVolumes(platform::mountedVolumes());
    if (m_c.drive1->currentIndex() < 0) {
        if (m_c.dir1->isGone()) {
            const QSignalBlocker quietDrive(m_c.drive1);
            m_c.drive1->setDriveFromPath(m_c.dir1->shownFolder());
        } else {
            m_c.drive1->setDriveFromPath(m_c.dir1->folder());
        }
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && m_mountsChanged)
        QMetaObject::invokeMethod(this, &MainWindow::followMountTable, Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The style draws the focus only once the keyboard has moved it, and showing a
    // window forgets that it had; the starting focus on Drive1 is shown at once, as it
    // is after a Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

MainWindow::~MainWindow() = default;

} // namespace tavrel::main_window
