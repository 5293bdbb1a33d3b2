#include "main_window/batch_work/batch_progress_dialog.h"

#include "platform/app_info.h"

#include <QCoreApplication>
#include <QLocale>
#include <limits>

namespace tavrel::main_window {
namespace {

// Sizes in binary units with their names (KiB, MiB, GiB), digits as the user's language
// writes them.
QString bytesText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

QString countText(qint64 count)
{
    return QLocale().toString(count);
}

bool sameCounts(const engine::BatchProgress& a, const engine::BatchProgress& b)
{
    return a.filesDone == b.filesDone && a.fileCount == b.fileCount && a.bytesDone == b.bytesDone &&
           a.bytesTotal == b.bytesTotal && a.numbersSkipped == b.numbersSkipped;
}

} // namespace

BatchProgressDialog::BatchProgressDialog(const QString& what, bool showBytes, QWidget* parent)
    : QProgressDialog(parent), m_what(what), m_showBytes(showBytes)
{
    setObjectName(QStringLiteral("BatchProgress"));
    setWindowTitle(QString::fromUtf8(platform::kAppInfo.title));
    setWindowModality(Qt::ApplicationModal);
    setCancelButtonText(QCoreApplication::translate("BatchProgress", "Cancelar"));
    // Shown by its own timer once the minimum duration that whoever runs the work sets
    // has passed (never by an estimate: the work tells no progress before it shows), and
    // closed by them.
    setMinimumDuration(std::numeric_limits<int>::max());
    setAutoClose(false);
    setAutoReset(false);
    setMinimumWidth(320);
    // A file can hold the counts still for long: one large copy, or a rename that skips
    // numbers taken by other files, up to the overflow stop. The bar then runs as a busy
    // indicator, so the dialog never looks stuck.
    m_sinceChange.start();
    m_stillCheck.setInterval(kStillMilliseconds / 4);
    connect(&m_stillCheck, &QTimer::timeout, this, &BatchProgressDialog::checkStill);
    m_stillCheck.start();
    showProgress({});
}

void BatchProgressDialog::showEvent(QShowEvent* event)
{
    QProgressDialog::showEvent(event);
    Q_EMIT shown();
}

void BatchProgressDialog::showProgress(const engine::BatchProgress& progress)
{
    if (!sameCounts(progress, m_last)) {
        m_sinceChange.restart();
        m_busy = false;
    }
    m_last = progress;
    QString text = m_what;
    // "3 of 10": the files done of all, and the bytes done of all.
    const QString ofAll = QCoreApplication::translate("BatchProgress", "%1 de %2");
    text += u'\n' + ofAll.arg(countText(progress.filesDone), countText(progress.fileCount));
    if (m_showBytes)
        text += u'\n' + ofAll.arg(bytesText(progress.bytesDone), bytesText(progress.bytesTotal));
    if (progress.numbersSkipped > 0)
        text += u'\n' + QCoreApplication::translate("BatchProgress", "%1 números ocupados pulados")
                            .arg(countText(progress.numbersSkipped));
    if (wasCanceled())
        text += u'\n' + QCoreApplication::translate("BatchProgress", "Cancelando…");
    setLabelText(text);
    if (m_busy) {
        setRange(0, 0);
        return;
    }
    // The bar follows the bytes of a copy batch, which can be few files of many bytes.
    if (m_showBytes && progress.bytesTotal > 0) {
        setRange(0, 1000);
        setValue(
            static_cast<int>(1000.0 * double(progress.bytesDone) / double(progress.bytesTotal)));
    } else {
        setRange(0, std::max(progress.fileCount, 1));
        setValue(progress.filesDone);
    }
}

void BatchProgressDialog::checkStill()
{
    const bool unfinished = m_last.filesDone < m_last.fileCount;
    if (!m_busy && unfinished && m_sinceChange.elapsed() >= kStillMilliseconds) {
        m_busy = true;
        showProgress(m_last);
    }
}

} // namespace tavrel::main_window
