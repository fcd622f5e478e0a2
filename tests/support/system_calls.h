// The file code's system calls, replaced for one test: to watch their order or to make them
// return short, be interrupted or fail.
#pragma once

#include "editor/file_system.h"

// The system's own calls, for a replacement to pass on to.
inline const SystemCalls& RealSystemCalls()
{
    static const SystemCalls real = FileSystemCalls();
    return real;
}

// While alive, the test may replace any of the calls; the system's own come back after.
class SwappedSystemCalls
{
public:
    SwappedSystemCalls() { static_cast<void>(RealSystemCalls()); }
    SwappedSystemCalls(const SwappedSystemCalls&) = delete;
    SwappedSystemCalls& operator=(const SwappedSystemCalls&) = delete;
    ~SwappedSystemCalls() { FileSystemCalls() = RealSystemCalls(); }

    SystemCalls* operator->() const { return &FileSystemCalls(); }
};
