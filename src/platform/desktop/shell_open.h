// Opening a document or an address with the user's default program, through the
// desktop's opener (xdg-open). The answer comes as the number a shell open request
// gives: above 32 the target was handed over, 32 or less the opener refused it.
#pragma once

#include <QString>
#include <optional>

namespace tavrel::platform {

// The result of an opener that accepted the target (or is still busy handing it on).
inline constexpr int kShellOpenSucceeded = 33;
// The highest result that still means refusal.
inline constexpr int kShellOpenRefusedMax = 32;
// The number of the error given when the opener cannot be started at all.
inline constexpr int kOpenerNotStarted = 53;
// How long the opener may take before it counts as busy opening, in milliseconds.
inline constexpr int kOpenerWaitLimitMs = 5000;

// Why the request could not be made at all.
struct ShellOpenError {
    QString description;
    int number = kOpenerNotStarted;
};

struct ShellOpenAnswer {
    int result = 0;                      // > 32 opened, otherwise refused
    std::optional<ShellOpenError> error; // set when no opener could be started
};

// Hands the target to the opener as its only argument, never through a shell, and
// waits for the opener to finish, blocking the caller's thread:
//   exit status 0 -> kShellOpenSucceeded
//   exit status 1 to 32 -> that number (xdg-open: 1 bad syntax, 2 no such file,
//                          3 a tool it needs is missing, 4 the action failed)
//   exit status above 32 -> 32
//   ended by a signal -> 0
//   still running after the wait limit -> kShellOpenSucceeded; it is left running
//   cannot be started -> error: "Cannot start <program>: <the system's reason>"
ShellOpenAnswer shellOpen(const QString& target);

// The program run as the opener and the wait limit; an empty program restores
// "xdg-open". For tests: they point it at stub openers.
void setOpener(const QString& program, int waitLimitMs = kOpenerWaitLimitMs);

} // namespace tavrel::platform
