#include "main_window/batch_work/batch_runner.h"

#include "engine/batch_control.h"
#include "main_window/batch_work/batch_progress_dialog.h"

#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <memory>

namespace tavrel::main_window {
namespace {

std::chrono::milliseconds g_progressDelay{500};

// The batch's side of the window: a cancel flag it reads between units of work, and its
// progress sent to the window thread through queued signals, at most every few
// milliseconds, so that a batch of many small files does not flood the event queue.
class ThreadControl final : public QObject, public engine::BatchControl {
    Q_OBJECT
public:
    bool cancelRequested() override { return m_cancel.load(std::memory_order_relaxed); }
    void progressed(const engine::BatchProgress& progress) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastSent < std::chrono::milliseconds(40))
            return;
        m_lastSent = now;
        Q_EMIT progressChanged(progress.filesDone, progress.fileCount, progress.bytesDone,
                               progress.bytesTotal, progress.numbersSkipped);
    }
    void cancel() { m_cancel.store(true, std::memory_order_relaxed); }

Q_SIGNALS:
    void progressChanged(int filesDone, int fileCount, qint64 bytesDone, qint64 bytesTotal,
                         qint64 numbersSkipped);

private:
    std::atomic<bool> m_cancel{false};
    std::chrono::steady_clock::time_point m_lastSent{};
};

} // namespace

BatchRunner::BatchRunner(QWidget* form) : QObject(form), m_form(form) {}

void BatchRunner::setProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

void BatchRunner::runWork(const QString& what, int fileCount, bool showBytes,
                          const std::function<void(engine::BatchControl&)>& work)
{
    ThreadControl control;
    std::unique_ptr<QThread> thread(QThread::create([&] { work(control); }));

    BatchProgressDialog dialog(what, showBytes, m_form);
    engine::BatchProgress last{0, fileCount, 0, 0, 0};
    connect(&control, &ThreadControl::progressChanged, &dialog,
            [&](int done, int count, qint64 bytes, qint64 total, qint64 skipped) {
                last = {done, count, bytes, total, skipped};
                if (dialog.isVisible())
                    dialog.showProgress(last);
            });
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        control.cancel();
        dialog.showProgress(last);
    });
    // The dialog shows itself once the work has run for the delay.
    connect(&dialog, &BatchProgressDialog::shown, this, [&] {
        dialog.showProgress(last);
        Q_EMIT progressShown();
    });

    QEventLoop loop;
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    dialog.setMinimumDuration(static_cast<int>(g_progressDelay.count()));
    // The thread's end is a queued event for this loop, so an end that comes before
    // the loop starts is not missed.
    loop.exec();
    thread->wait();
}

} // namespace tavrel::main_window

#include "batch_runner.moc"
