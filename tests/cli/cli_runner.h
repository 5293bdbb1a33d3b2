// Runs the tavrel-cli executable as a user would, without a display, and gives back
// what it wrote and how it ended.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

struct CliRun {
    int status = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// No display, and the Portuguese texts the tests read: LANGUAGE would have its say over
// the locale ctest sets.
inline QProcessEnvironment cliEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

inline void startCli(QProcess& process, const QStringList& arguments,
                     const QProcessEnvironment& env = cliEnvironment())
{
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVREL_CLI_PATH), arguments);
}

inline CliRun finishCli(QProcess& process)
{
    CliRun run;
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline CliRun runCli(const QStringList& arguments,
                     const QProcessEnvironment& env = cliEnvironment())
{
    QProcess process;
    startCli(process, arguments, env);
    return finishCli(process);
}

inline QJsonObject jsonOf(const CliRun& run)
{
    return QJsonDocument::fromJson(run.out).object();
}
