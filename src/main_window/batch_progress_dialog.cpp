#include "main_window/batch_progress_dialog.h"

#include "platform/app_info.h"

#include <QLocale>
#include <limits>

namespace tavrel::main_window {
namespace {

QString bytesText(qint64 bytes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

BatchProgressDialog::BatchProgressDialog(const QString& what, bool showBytes, QWidget* parent)
    : QProgressDialog(parent), m_what(what), m_showBytes(showBytes)
{
    setObjectName(QStringLiteral("BatchProgress"));
    setWindowTitle(QString::fromUtf8(platform::kAppInfo.title));
    setWindowModality(Qt::ApplicationModal);
    setCancelButtonText(QStringLiteral("Cancelar"));
    // Shown by its own timer once the minimum duration that whoever runs the work sets
    // has passed (never by an estimate: the work tells no progress before it shows), and
    // closed by them.
    setMinimumDuration(std::numeric_limits<int>::max());
    setAutoClose(false);
    setAutoReset(false);
    setMinimumWidth(320);
    showProgress({});
}

void BatchProgressDialog::showEvent(QShowEvent* event)
{
    QProgressDialog::showEvent(event);
    Q_EMIT shown();
}

void BatchProgressDialog::showProgress(const engine::BatchProgress& progress)
{
    QString text = m_what;
    text += u'\n' + QString::number(progress.filesDone) + QStringLiteral(" de ") +
            QString::number(progress.fileCount);
    if (m_showBytes)
        text += u'\n' + bytesText(progress.bytesDone) + QStringLiteral(" de ") +
                bytesText(progress.bytesTotal);
    if (wasCanceled())
        text += QStringLiteral("\nCancelando…");
    setLabelText(text);
    // The bar follows the bytes of a copy batch, which can be few files of many bytes.
    if (m_showBytes && progress.bytesTotal > 0) {
        setMaximum(1000);
        setValue(
            static_cast<int>(1000.0 * double(progress.bytesDone) / double(progress.bytesTotal)));
    } else {
        setMaximum(std::max(progress.fileCount, 1));
        setValue(progress.filesDone);
    }
}

} // namespace tavrel::main_window
