#include "platform/desktop/shell_open.h"

#include <QObject>
#include <QProcess>
#include <memory>

namespace tavrel::platform {
namespace {

QString defaultOpener()
{
    return QStringLiteral("xdg-open");
}

QString g_program = defaultOpener();
int g_waitLimitMs = kOpenerWaitLimitMs;

int resultForExit(QProcess::ExitStatus status, int code)
{
    if (status == QProcess::CrashExit)
        return 0;
    if (code == 0)
        return kShellOpenSucceeded;
    return code <= kShellOpenRefusedMax ? code : kShellOpenRefusedMax;
}

} // namespace

ShellOpenAnswer shellOpen(const QString& target)
{
    // Owned here, and let go only when the opener outlives the wait: it must not be
    // killed with its QProcess, so it then frees itself once it has finished.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(g_program, {target});
    if (!process->waitForStarted(-1)) {
        return {0, ShellOpenError{
                       QStringLiteral("Cannot start %1: %2").arg(g_program, process->errorString()),
                       kOpenerNotStarted}};
    }
    if (!process->waitForFinished(g_waitLimitMs) && process->state() != QProcess::NotRunning) {
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return {kShellOpenSucceeded, std::nullopt};
    }
    return {resultForExit(process->exitStatus(), process->exitCode()), std::nullopt};
}

void setOpener(const QString& program, int waitLimitMs)
{
    g_program = program.isEmpty() ? defaultOpener() : program;
    g_waitLimitMs = waitLimitMs;
}

} // namespace tavrel::platform
