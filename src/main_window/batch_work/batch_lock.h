// The main window locked around a batch: busy pointer, window disabled, and every input
// given meanwhile dropped, a request to close the window included.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavrel::main_window {

class BatchLock : public QObject {
    Q_OBJECT
public:
    explicit BatchLock(QWidget* form);
    ~BatchLock() override;

    // Busy pointer, then the window disabled.
    void lock();
    // The window enabled, the focus back where it was, then the default pointer.
    void unlock();
    bool isLocked() const { return m_locked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    // The control that had the focus when the window was locked: disabling the window
    // takes the focus away, and enabling it does not give it back.
    QPointer<QWidget> m_focus;
    bool m_wasActive = false;
    bool m_locked = false;
};

} // namespace tavrel::main_window
