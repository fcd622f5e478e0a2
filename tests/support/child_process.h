// Running part of a test in a child process: for what must not touch the test's own process,
// such as another user's identity, a system-call filter or a signal that ends the process.
#pragma once

#ifndef __WINDOWS__
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

// Runs `body` in a child process and returns its wait status, or -1 when it did not end.
inline int StatusOfChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body()); // nothing of the test's own process may run in the child
    int status = 0;
    for (wxStopWatch watch; waitpid(child, &status, WNOHANG) == 0; wxMilliSleep(5))
    {
        if (watch.Time() > 20000)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the child process did not end";
            return -1;
        }
    }
    return status;
}
#endif
