// Running tevun-export as its users run it, a process of its own with no display.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "tests/support/file_fixtures.h"

struct Outcome
{
    int status; // the exit status; -1 when a signal ended the program
    std::string out;
    std::string err;
    int signal = 0; // the signal that ended it
};

// Runs tevun-export with no display at all: it must not need one. The arguments reach it as the
// very bytes given; `environment` is added to what it inherits.
inline Outcome Export(const TempFolder& folder, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {})
{
    std::vector<std::string> replaced{"DISPLAY=", "WAYLAND_DISPLAY="};
    for (const std::string& variable : environment)
        replaced.push_back(variable.substr(0, variable.find('=') + 1));
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string text(*variable);
        if (std::none_of(replaced.begin(), replaced.end(),
                         [&](const std::string& name) { return text.rfind(name, 0) == 0; }))
            variables.push_back(text);
    }
    std::vector<std::string> words{TEVUN_EXPORT_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const auto pointers = [](std::vector<std::string>& strings)
    {
        std::vector<char*> list;
        list.reserve(strings.size() + 1);
        for (std::string& text : strings)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(words);
    std::vector<char*> envp = pointers(variables);

    const std::string out = folder.Path("stdout").ToStdString();
    const std::string err = folder.Path("stderr").ToStdString();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The ending signals as a shell starts a program: acting, whatever this process does with
    // them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, TEVUN_EXPORT_PROGRAM, &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return {-1, {}, {}};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err),
            WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}
