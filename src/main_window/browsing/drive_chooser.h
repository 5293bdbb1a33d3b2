// Drive1: the drop-down list of the machine's volumes.
#pragma once

#include "platform/files/volumes.h"

#include <QComboBox>

namespace tavrel::main_window {

class DriveChooser : public QComboBox {
    Q_OBJECT
public:
    explicit DriveChooser(QWidget* parent = nullptr);

    // Replaces the list of volumes without raising driveChanged.
    void setVolumes(std::vector<platform::Volume> volumes);
    const std::vector<platform::Volume>& volumes() const { return m_volumes; }

    QByteArray currentDrive() const;
    // Selects the volume that holds the path; raises driveChanged when that is another one.
    void setDriveFromPath(const QByteArray& path);
    // The volume root that holds the path, whether or not it is selected.
    QByteArray driveOf(const QByteArray& path) const;

Q_SIGNALS:
    void driveChanged();

protected:
    // The chosen volume's name, cut in its middle when it is too long for the box.
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<platform::Volume> m_volumes;
};

} // namespace tavrel::main_window
