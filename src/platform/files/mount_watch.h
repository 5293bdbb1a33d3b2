// Tells when the mount table changes: a volume mounted or unmounted after the start.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavrel::platform {

class MountWatch : public QObject {
    Q_OBJECT
public:
    // Watches the mount table of the process's own mount namespace. Without one that
    // can be opened it stays silent.
    explicit MountWatch(QObject* parent = nullptr);
    ~MountWatch() override;

    bool isWatching() const { return m_fd >= 0; }

Q_SIGNALS:
    // A mount was added, removed or changed since the last signal.
    void changed();

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tavrel::platform
