#include "cli/stop_signals.h"

#include <atomic>
#include <csignal>

namespace tavrel::cli {
namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

extern "C" void onStopSignal(int signal)
{
    // The first signal counts; a second Ctrl+C while the batch ends changes nothing.
    int none = 0;
    g_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

} // namespace

void installStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal()
{
    return g_signal.load(std::memory_order_relaxed);
}

int statusForSignal(int signal)
{
    return 128 + signal;
}

} // namespace tavrel::cli
