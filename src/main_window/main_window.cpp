#include "main_window/main_window.h"

#include "about_window/about_window.h"
#include "main_window/batch_actions.h"
#include "main_window/batch_controller.h"
#include "main_window/drive_chooser.h"
#include "main_window/folder_browsing.h"
#include "main_window/folder_list.h"
#include "main_window/found_files_model.h"
#include "main_window/parameter_fields.h"
#include "main_window/position_persistence.h"
#include "main_window/rename_batch_button.h"
#include "main_window/window_size_rule.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/twips.h"
#include "platform/files/current_folder.h"
#include "resources/resources.h"

#include <QLineEdit>
#include <QSignalBlocker>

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

    // Start on the process's current drive and folder with the designed pattern,
    // without raising any change event: List1 stays empty until the first change.
    const QByteArray start = normalFolderPath(
        options.startFolder.isEmpty() ? platform::currentFolder() : options.startFolder);
    m_c.drive1->setVolumes(options.volumes.empty() ? platform::mountedVolumes()
                                                   : std::move(options.volumes));
    {
        const QSignalBlocker quietDrive(m_c.drive1);
        const QSignalBlocker quietFolder(m_c.dir1);
        m_c.drive1->setDriveFromPath(start);
        if (!m_c.dir1->setFolder(start))
            m_c.dir1->setFolder(m_c.drive1->currentDrive());
        m_c.file1->setStart(m_c.dir1->folder(), m_c.text1->text(), m_c.dir1->listing());
    }

    m_browsing = new FolderBrowsing(m_c, this);
    connect(m_c.image2, &platform::ImageButton::clicked, this,
            [this] { about_window::showAboutWindowModal(this); });
    new ParameterFields(m_c, this);
    auto* batches = new BatchController(this);
    new RenameBatchButton(this, m_c, *batches);
    new BatchActions(this, m_c, *batches);
    new WindowSizeRule(this, platform::twipsSize(kClientWidthTwips, kClientHeightTwips));
    // The load step: the saved position is in place before the window is first shown.
    new PositionPersistence(this, m_c.image1);
    m_c.drive1->setFocus();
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
