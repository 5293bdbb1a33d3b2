// The batch's control from a terminal: the stop signals read between files, and one
// progress line on standard error that updates in place, only when standard error is a
// terminal.
#pragma once

#include "engine/batch_control.h"

#include <QString>
#include <chrono>

namespace tavrel::cli {

class ProgressLine final : public engine::BatchControl {
public:
    // Shows nothing unless enabled and standard error is a terminal.
    ProgressLine(QString title, bool showBytes, bool enabled);
    ~ProgressLine() override;

    bool cancelRequested() override;
    void progressed(const engine::BatchProgress& progress) override;

    // Takes the line away, before the end report is written.
    void finish();

private:
    QString m_title;
    bool m_showBytes;
    bool m_shown;
    bool m_drawn = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDrawn{};
};

// "1,5 MB", "320 kB", "12 B": for the progress line.
QString byteCountText(qint64 bytes);
// "0:42", "1:02:03": the time left.
QString durationText(qint64 seconds);

} // namespace tavrel::cli
