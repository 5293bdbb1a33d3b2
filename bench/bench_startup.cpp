// The start-up as the user waits for it: a process of its own that shows Tavrel's main
// window in an empty folder, its first list made, until its first paint, against the
// floor, a process that shows a window of one label and one line edit (startup_probe.h).
// A new process each time, so that what a process does once (loading its libraries, the
// fonts' configuration, the collation's table) counts as it does at every start. The time
// runs from the start of the process to the moment it says its window is painted; the
// processes' own processor time, their ends included, is reported too.
#include "bench_folders.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Startup {
    bool ran = false;
    double untilPainted = 0; // seconds from the start of the process to its first paint
    double processorMs = 0;  // the process's own processor time, its end included
};

// Runs the program, which says on its standard output when its window is painted, and
// waits for its end. The time until it said so is the start-up: the end of the process
// (the kernel closing its files and watches) is no part of it.
Startup startUntilPainted(std::vector<std::string> arguments)
{
    Startup startup;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0)
        return startup;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begun = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return startup;
    }
    char c = 0;
    bool said = false;
    while (::read(output[0], &c, 1) == 1) {
        if (c == '\n') {
            said = true;
            break;
        }
    }
    const auto painted = std::chrono::steady_clock::now();
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || !said)
        return startup;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    startup.ran = true;
    startup.untilPainted = std::chrono::duration<double>(painted - begun).count();
    startup.processorMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return startup;
}

// Each iteration starts the floor, then the main window, so that a busy moment of the
// machine falls on both alike; the time is the main window's, and the counters give the
// floor's and the ratio of the two, in this run.
void BM_StartupMainWindow(benchmark::State& state)
{
    const std::vector<std::string> mainWindow = {STARTUP_MAIN_WINDOW, emptyFolder().toStdString()};
    const std::vector<std::string> floorWindow = {STARTUP_FLOOR_WINDOW};
    double mainSeconds = 0, floorSeconds = 0, mainMs = 0, floorMs = 0;
    for (auto _ : state) {
        const Startup floor = startUntilPainted(floorWindow);
        const Startup main = startUntilPainted(mainWindow);
        if (!floor.ran || !main.ran) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        state.SetIterationTime(main.untilPainted);
        mainSeconds += main.untilPainted;
        floorSeconds += floor.untilPainted;
        mainMs += main.processorMs;
        floorMs += floor.processorMs;
    }
    using benchmark::Counter;
    state.counters["floor_ms"] = Counter(floorSeconds * 1e3, Counter::kAvgIterations);
    state.counters["ratio_to_floor"] = mainSeconds / floorSeconds;
    state.counters["child_cpu_ms"] = Counter(mainMs, Counter::kAvgIterations);
    state.counters["floor_cpu_ms"] = Counter(floorMs, Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_StartupMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);
