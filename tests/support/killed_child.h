// Runs work in a child process and kills it with SIGKILL at the moment it says, as a
// crash or a kill would stop the program: nothing of it runs after that point.
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// The work gets a function to call where the kill must strike; true when the child got
// there and died of the signal.
inline bool
runChildAndKillAt(const std::function<void(const std::function<void()>& killHere)>& work)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(ready[0]);
        work([&] {
            (void)!::write(ready[1], "k", 1);
            for (;;)
                ::pause();
        });
        ::_exit(1);
    }
    ::close(ready[1]);
    char signal = 0;
    const bool reached = ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
