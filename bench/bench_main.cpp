// Benchmarks run with a QApplication on the offscreen platform, since the found-files
// rebuild fills real widgets.
#include "platform/files/linux_file_operations.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As both programs do at their start: a copy batch stages its copies with as many
    // descriptors open.
    tavrel::platform::raiseDescriptorLimit();
    QApplication app(argc, argv);
    // The repetitions of the benchmarks that have several (the copy batch and its floor)
    // run interleaved at random with the others, so that a drift of the machine, or of
    // the file system, during the run falls on each side alike. Given on the command
    // line, the flag is taken as it is.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const bool given = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, interleaved,
                            std::strlen("--benchmark_enable_random_interleaving")) == 0;
    });
    if (!given)
        args.push_back(interleaved);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
