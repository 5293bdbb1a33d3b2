/*
 * Lists volumes in a combo box, with the root path as each item's data and the root plus label as
 * its text. Lookups go by that data, so labels can repeat or change without affecting the choice.
 * Refilling the list is silent, while choosing another drive, by hand or from a path, raises
 * driveChanged.
 */
#include "main_window/browsing/drive_chooser.h"

#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tavrel::main_window {

DriveChooser::DriveChooser(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &DriveChooser::driveChanged);
    // The box's tooltip is the chosen volume's whole name.
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void DriveChooser::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Shortened in the middle, so the root's start and the label's end stay readable. In a field
    // of 200 pixels with an icon size of 16, the text gets 184. The item keeps its whole text.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle,
                                                  text.width() - option.iconSize.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DriveChooser::setVolumes(std::vector<platform::Volume> volumes)
{
    // Clearing and refilling move the current index, which would raise driveChanged for drives
    // nobody chose.
    const QSignalBlocker blocker(this);
    // Read before clear(), which discards the item data it comes from.
    const QByteArray current = currentDrive();
    m_volumes = std::move(volumes);
    clear();
    int index = -1;
    for (const platform::Volume& volume : m_volumes) {
        QString text = QString::fromUtf8(volume.root);
        if (!volume.label.isEmpty())
            text += QStringLiteral("  [%1]").arg(volume.label);
        addItem(text, volume.root);
        setItemData(count() - 1, text, Qt::ToolTipRole);
        if (volume.root == current)
            index = count() - 1;
    }
    // Stays -1 when the earlier drive is no longer listed: nothing is selected and currentDrive()
    // is empty.
    setCurrentIndex(index);
}

QByteArray DriveChooser::currentDrive() const
{
    return currentData().toByteArray();
}

QByteArray DriveChooser::driveOf(const QByteArray& path) const
{
    QByteArray root = platform::volumeRootOf(path, m_volumes);
    // A path under none of the known volumes counts as being on the root file system.
    return root.isEmpty() ? QByteArray("/") : root;
}

void DriveChooser::setDriveFromPath(const QByteArray& path)
{
    const QByteArray root = driveOf(path);
    int index = findData(root);
    if (index < 0) {
        // A path on a volume the list did not know yet: list that volume too.
        {
            // The inner braces end the blocking before setCurrentIndex, whose signal has to get
            // out.
            const QSignalBlocker blocker(this);
            m_volumes.push_back({root, QString()});
            addItem(QString::fromUtf8(root), root);
            setItemData(count() - 1, QString::fromUtf8(root), Qt::ToolTipRole);
        }
        index = count() - 1;
    }
    setCurrentIndex(index); // raises driveChanged, nested, when the index changes
}

} // namespace tavrel::main_window
