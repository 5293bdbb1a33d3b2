/*
 * Keeps each volume's root as the data of its combo box item, so the current drive is read from
 * the selection and not stored apart. A path selects the item of its volume's root, and
 * driveChanged follows from the index signal.
 */
#include "main_window/drive_chooser.h"

#include <QSignalBlocker>

namespace tavrel::main_window {

DriveChooser::DriveChooser(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &DriveChooser::driveChanged);
}

void DriveChooser::setVolumes(std::vector<platform::Volume> volumes)
{
    // Clearing and refilling move the current index, which would otherwise raise driveChanged for
    // a drive nobody chose.
    const QSignalBlocker blocker(this);
    const QByteArray current = currentDrive();
    m_volumes = std::move(volumes);
    clear();
    int index = -1;
    for (const platform::Volume& volume : m_volumes) {
        QString text = QString::fromUtf8(volume.root);
        if (!volume.label.isEmpty())
            text += QStringLiteral("  [%1]").arg(volume.label);
        addItem(text, volume.root);
        if (volume.root == current)
            index = count() - 1;
    }
    // When the previous drive is no longer listed, index is still -1 and nothing is selected.
    setCurrentIndex(index);
}

QByteArray DriveChooser::currentDrive() const
{
    return currentData().toByteArray();
}

QByteArray DriveChooser::driveOf(const QByteArray& path) const
{
    QByteArray root = platform::volumeRootOf(path, m_volumes);
    return root.isEmpty() ? QByteArray("/") : root;
}

void DriveChooser::setDriveFromPath(const QByteArray& path)
{
    const QByteArray root = driveOf(path);
    int index = findData(root);
    if (index < 0) {
        // A path on a volume the list did not know yet: list that volume too.
        {
            const QSignalBlocker blocker(this);
            m_volumes.push_back({root, QString()});
            addItem(QString::fromUtf8(root), root);
        }
        index = count() - 1;
    }
    setCurrentIndex(index); // raises driveChanged, nested, when the index changes
}

} // namespace tavrel::main_window
