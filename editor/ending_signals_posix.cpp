// Holding the signals that end a program while a save is under way, on POSIX systems.
#include "editor/ending_signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace
{
constexpr std::array<int, 3> ENDING_SIGNALS{SIGTERM, SIGINT, SIGHUP};
// A signal handler may touch nothing else: lock-free atomics, set and read from any thread.
std::atomic<int> g_saving{0};
std::atomic<int> g_heldSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Gives the signal its default action and sends it again: inside the handler it arrives once
// the handler returns, elsewhere at once. Only async-signal-safe calls.
void ActAsByDefault(int signal)
{
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

extern "C" void HoldDuringSave(int signal)
{
    const int savedErrno = errno;
    if (g_saving.load() != 0)
        g_heldSignal.store(signal);
    else
        ActAsByDefault(signal);
    errno = savedErrno;
}

} // namespace

void HoldEndingSignalsDuringSaves()
{
    struct sigaction action
    {
    };
    action.sa_handler = HoldDuringSave;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : ENDING_SIGNALS)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : ENDING_SIGNALS)
    {
        struct sigaction old
        {
        };
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

EndingSignalsHeld::EndingSignalsHeld()
{
    g_saving.store(1);
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    g_saving.store(0);
    if (const int signal = g_heldSignal.exchange(0); signal != 0)
        ActAsByDefault(signal);
}
