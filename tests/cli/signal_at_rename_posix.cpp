// Preloaded into tevun-export by its tests: a save's rename sends the program the signal that
// TEVUN_SIGNAL_AT_RENAME names, at the last moment its temporary stands beside the target.
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (const char* signal = std::getenv("TEVUN_SIGNAL_AT_RENAME"))
        kill(getpid(), std::atoi(signal));
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}
