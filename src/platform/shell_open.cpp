/*
 * Opens a target by running an external program with it as the single argument, and turns the
 * outcome into a ShellOpenAnswer. The call blocks until the opener ends or the wait limit passes;
 * one still running by then is reported as a success. The program and the limit are globals that
 * setOpener replaces for later calls.
 */
#include "shell_open.h"

#include <QObject>
#include <QProcess>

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
    // A failing exit code is passed on, but never above kShellOpenRefusedMax.
    return code <= kShellOpenRefusedMax ? code : kShellOpenRefusedMax;
}

} // namespace

ShellOpenAnswer shellOpen(const QString& target)
{
    // On the heap: an opener that outlives the wait must not be killed with its
    // QProcess, so it then frees itself once it has finished.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(g_program, {target});
    if (!process->waitForStarted(-1)) {
        ShellOpenAnswer answer{
            0, ShellOpenError{
                   QStringLiteral("Cannot start %1: %2").arg(g_program, process->errorString()),
                   kOpenerNotStarted}};
        delete process;
        return answer;
    }
    // waitForFinished also returns false for a process that has already ended, so the state tells
    // a timeout from a quick exit.
    if (!process->waitForFinished(g_waitLimitMs) && process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {kShellOpenSucceeded, std::nullopt};
    }
    const ShellOpenAnswer answer{resultForExit(process->exitStatus(), process->exitCode()),
                                 std::nullopt};
    delete process;
    return answer;
}

void setOpener(const QString& program, int waitLimitMs)
{
    // An empty name restores the default opener.
    g_program = program.isEmpty() ? defaultOpener() : program;
    g_waitLimitMs = waitLimitMs;
}

} // namespace tavrel::platform
