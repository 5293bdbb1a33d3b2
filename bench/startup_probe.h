// The start-up of one window as a process of its own, shared by the two programs the
// start-up and memory benchmarks run: Tavrel's main window (startup_main_window.cpp) and
// the floor, a window of one label and one line edit (startup_floor_window.cpp), each
// linking only what its window needs. The window is shown on the offscreen platform; once
// it has been painted for the first time (and the keys it is given have been typed into
// its line edit) the process prints its peak memory (VmHWM, in KiB) and ends, leaving the
// window's teardown out. They are also the programs to count instructions of with
// callgrind.
#pragma once

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace startup_probe {

// Tells when the window has been painted once.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

inline QByteArray peakMemoryKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

// Each key as a press and a release, as typing sends them.
inline void typeKeys(QLineEdit* field, const QString& keys)
{
    field->setFocus();
    field->selectAll();
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
        QCoreApplication::processEvents();
    }
}

// Shows the window, waits for its first paint, types the keys and ends the process.
[[noreturn]] inline void showAndEnd(QWidget& window, QLineEdit* field, const QString& keys)
{
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    while (!firstPaint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    if (!keys.isEmpty())
        typeKeys(field, keys);
    std::printf("%s\n", peakMemoryKib().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace startup_probe
