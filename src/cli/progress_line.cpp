#include "cli/progress_line.h"

#include "cli/stop_signals.h"
#include "texts/language.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace tavrel::cli {
namespace {

// Redraws at most this often: a batch of many small files reports after each.
constexpr std::chrono::milliseconds kRedrawInterval{100};
// A batch done sooner shows no line at all.
constexpr std::chrono::milliseconds kShowAfter{250};
// No time left is guessed before the batch has run this long.
constexpr std::chrono::milliseconds kEstimateAfter{500};

void writeError(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString byteCountText(qint64 bytes)
{
    const char* units[] = {"B", "kB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1000.0 && unit < 4) {
        value /= 1000.0;
        ++unit;
    }
    // The decimal sign of the texts' language: "1,5 MB" in Portuguese, "1.5 MB" in English.
    QLocale locale = texts::textLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = unit == 0 ? QString::number(bytes) : locale.toString(value, 'f', 1);
    return number + u' ' + QString::fromLatin1(units[unit]);
}

QString durationText(qint64 seconds)
{
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    if (hours > 0)
        return QString::number(hours) + u':' + two(minutes) + u':' + two(rest);
    return QString::number(minutes) + u':' + two(rest);
}

ProgressLine::ProgressLine(QString title, bool showBytes, bool enabled)
    : m_title(std::move(title)), m_showBytes(showBytes),
      m_shown(enabled && ::isatty(STDERR_FILENO) == 1), m_start(std::chrono::steady_clock::now())
{
}

ProgressLine::~ProgressLine()
{
    finish();
}

bool ProgressLine::cancelRequested()
{
    return stopSignal() != 0;
}

void ProgressLine::progressed(const engine::BatchProgress& progress)
{
    if (!m_shown)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_start < kShowAfter || now - m_lastDrawn < kRedrawInterval)
        return;
    m_lastDrawn = now;

    QString line = m_title + u' ' + QString::number(progress.filesDone) + u'/' +
                   QString::number(progress.fileCount);
    if (m_showBytes && progress.bytesTotal > 0)
        line +=
            u' ' + QCoreApplication::translate("Cli", "(%1 de %2)")
                       .arg(byteCountText(progress.bytesDone), byteCountText(progress.bytesTotal));
    // The time left, from the pace so far: by bytes for copies, by files for renames.
    const double done =
        m_showBytes && progress.bytesTotal > 0
            ? static_cast<double>(progress.bytesDone) / static_cast<double>(progress.bytesTotal)
        : progress.fileCount > 0 ? static_cast<double>(progress.filesDone) / progress.fileCount
                                 : 0.0;
    const auto elapsed = now - m_start;
    if (elapsed >= kEstimateAfter && done > 0.0) {
        const double seconds = std::chrono::duration<double>(elapsed).count();
        const auto left = static_cast<qint64>(seconds * (1.0 - done) / done + 0.5);
        line +=
            QStringLiteral(", ") + QCoreApplication::translate("Cli", "faltam %1", "the time left")
                                       .arg(durationText(left));
    }
    // Back to the line's start, the text, and the rest of the old line cleared.
    writeError("\r" + line.toUtf8() + "\x1b[K");
    m_drawn = true;
}

void ProgressLine::finish()
{
    if (m_drawn)
        writeError("\r\x1b[K");
    m_drawn = false;
}

} // namespace tavrel::cli
