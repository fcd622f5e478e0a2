// The reader's and the save's system calls, one by one: their order, and what happens when one
// returns short, is interrupted or fails. POSIX only: Windows has calls of its own.
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/ending_signals.h"
#include "editor/height_file.h"
#include "editor/safe_write.h"
#include "tests/support/child_process.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/system_calls.h"

namespace
{
const std::string TEN_LINES = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";

// What the replaced calls saw, and the one call that is to fail, for the test to set and read.
std::vector<std::string> g_calls;
std::string g_failing;
int g_temporary = -1;
int g_replacedCalls = 0; // calls made so far, of the one call a test replaced
std::string g_yielded;   // what a replaced read yields, from `g_yieldedAt` on
std::size_t g_yieldedAt = 0;

// Far more calls than any file here needs: a loop that does not end. Past it a replaced call
// fails, and one that is still called after that ends the tests, instead of ctest's time-out.
constexpr int MAX_REPLACED_CALLS = 1000;

// Counts a replaced call; true, with errno set, once there were too many.
bool LoopsWithoutEnd()
{
    ++g_replacedCalls;
    if (g_replacedCalls <= MAX_REPLACED_CALLS)
        return false;
    if (g_replacedCalls == MAX_REPLACED_CALLS + 1)
        ADD_FAILURE() << "a replaced call was made " << MAX_REPLACED_CALLS
                      << " times: the loop around it does not end";
    if (g_replacedCalls > 2 * MAX_REPLACED_CALLS)
    {
        std::fputs("a replaced call is still made after it failed: the loop never ends\n", stderr);
        std::abort();
    }
    errno = EIO;
    return true;
}

std::string Descriptor(int fd)
{
    return fd == g_temporary ? "temporary" : "folder";
}

// Notes the call; true when it is the one to fail, which then sets `error`.
bool Fails(const std::string& call, int error)
{
    if (call.rfind("write", 0) != 0 || g_calls.empty() || g_calls.back() != call)
        g_calls.push_back(call);
    if (call != g_failing)
        return false;
    errno = error;
    return true;
}

// Makes the save's calls through the system's own, noting each by name and by what it was made
// on, and failing the one `g_failing` names as the system would.
void RecordCalls(SystemCalls& calls, const std::string& failing = "")
{
    g_calls.clear();
    g_failing = failing;
    g_temporary = -1;
    calls.openat = [](int folder, const char* path, int flags, mode_t mode)
    {
        g_temporary = RealSystemCalls().openat(folder, path, flags, mode);
        if (!Fails("openat", 0))
            return g_temporary;
        RealSystemCalls().close(g_temporary);
        RealSystemCalls().unlinkat(folder, path, 0);
        errno = EACCES;
        return -1;
    };
    calls.write = [](int fd, const void* buffer, std::size_t size)
    {
        const ssize_t count = RealSystemCalls().write(fd, buffer, size);
        return Fails("write " + Descriptor(fd), EIO) ? -1 : count;
    };
    calls.fchown = [](int fd, uid_t owner, gid_t group)
    {
        const int result = RealSystemCalls().fchown(fd, owner, group);
        return Fails("fchown " + Descriptor(fd), EPERM) ? -1 : result;
    };
    calls.fchmod = [](int fd, mode_t mode)
    {
        const int result = RealSystemCalls().fchmod(fd, mode);
        return Fails("fchmod " + Descriptor(fd), EPERM) ? -1 : result;
    };
    calls.fsync = [](int fd)
    {
        const int result = RealSystemCalls().fsync(fd);
        return Fails("fsync " + Descriptor(fd), EIO) ? -1 : result;
    };
    calls.close = [](int fd)
    {
        const std::string call = "close " + Descriptor(fd);
        const int result = RealSystemCalls().close(fd);
        if (fd == g_temporary)
            g_temporary = -1;
        return Fails(call, EIO) ? -1 : result;
    };
    calls.renameat = [](int fromFolder, const char* from, int toFolder, const char* to)
    {
        return Fails("renameat", EXDEV)
                   ? -1
                   : RealSystemCalls().renameat(fromFolder, from, toFolder, to);
    };
    calls.unlinkat = [](int folder, const char* path, int flags)
    {
        g_calls.emplace_back("unlinkat");
        return RealSystemCalls().unlinkat(folder, path, flags);
    };
}

// From now on, every fsync(2) this process makes fails with EIO, as a failing disk's would.
bool MakeFsyncFail()
{
    std::array<sock_filter, 4> filter{{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    }};
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `check` once where the save replaces a file and once where it makes a new one.
void WithAndWithoutAnOldFile(
    const std::function<void(const TempFolder& folder, const wxString& path, bool existing)>& check)
{
    for (const bool existing : {true, false})
    {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        if (existing)
            WriteBytes(path, OLD_BYTES);
        check(folder, path, existing);
    }
}
} // namespace

TEST(SystemCalls, CallsComeInAnOrderThatSurvivesAPowerCut)
{
    // The bytes, then the final mode, on the disk before the rename; the folder after it.
    const std::vector<std::string> order{"openat",          "write temporary", "fchmod temporary",
                                         "fsync temporary", "close temporary", "renameat",
                                         "fsync folder"};
    WithAndWithoutAnOldFile(
        [&](const TempFolder& folder, const wxString& path, bool)
        {
            {
                const SwappedSystemCalls calls;
                RecordCalls(FileSystemCalls());
                EXPECT_EQ(WriteFileAtomically(path, TEN_LINES), WriteStatus::Ok);
            }
            EXPECT_EQ(g_calls, order);
            EXPECT_EQ(ReadBytes(path), TEN_LINES);
            EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"});
        });
}

TEST(SystemCalls, ShortAndInterruptedWritesStillWriteTheWholeFile)
{
    struct Case
    {
        const char* name;
        ssize_t (*write)(int fd, const void* buffer, std::size_t size);
    };
    const std::array<Case, 3> cases{{
        {"three bytes at a time",
         [](int fd, const void* buffer, std::size_t size) -> ssize_t
         {
             if (LoopsWithoutEnd())
                 return -1;
             return RealSystemCalls().write(fd, buffer, std::min<std::size_t>(size, 3));
         }},
        {"every other write interrupted by a signal",
         [](int fd, const void* buffer, std::size_t size) -> ssize_t
         {
             if (LoopsWithoutEnd())
                 return -1;
             if (g_replacedCalls % 2 == 1)
             {
                 errno = EINTR;
                 return -1;
             }
             return RealSystemCalls().write(fd, buffer, std::min<std::size_t>(size, 5));
         }},
        {"a signal before the first byte, short writes after",
         [](int fd, const void* buffer, std::size_t size) -> ssize_t
         {
             if (LoopsWithoutEnd())
                 return -1;
             if (g_replacedCalls == 1)
             {
                 errno = EINTR;
                 return -1;
             }
             return RealSystemCalls().write(fd, buffer, std::min<std::size_t>(size, 1));
         }},
    }};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        WriteBytes(path, OLD_BYTES);
        g_replacedCalls = 0;
        {
            const SwappedSystemCalls calls;
            calls->write = c.write;
            EXPECT_EQ(WriteFileAtomically(path, TEN_LINES), WriteStatus::Ok);
        }
        EXPECT_EQ(ReadBytes(path), TEN_LINES);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"});
    }
}

TEST(SystemCalls, StepThatFailsBeforeTheRenameLeavesTheOldFileAndNoTemporary)
{
    struct Case
    {
        const char* step; // as the recorded calls name it
        WriteStatus status;
        std::string after;
    };
    const std::vector<Case> cases{
        {"openat", WriteStatus::CannotCreate, OLD_BYTES},
        {"write temporary", WriteStatus::WriteFailed, OLD_BYTES},
        {"fchmod temporary", WriteStatus::WriteFailed, OLD_BYTES},
        {"fsync temporary", WriteStatus::WriteFailed, OLD_BYTES},
        {"close temporary", WriteStatus::WriteFailed, OLD_BYTES},
        {"renameat", WriteStatus::WriteFailed, OLD_BYTES},
        // In place, but it may not outlive a power cut: the user is told.
        {"fsync folder", WriteStatus::WriteFailed, TEN_LINES},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        WriteBytes(path, OLD_BYTES);
        WriteStatus status = WriteStatus::Ok;
        {
            const SwappedSystemCalls calls;
            RecordCalls(FileSystemCalls(), c.step);
            status = WriteFileAtomically(path, TEN_LINES);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(ReadBytes(path), c.after);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"}) << "no temporary left";
        EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), c.step), g_calls.end())
            << "the step was reached";
    }
}

TEST(SystemCalls, FsyncThatFailsOnTheDiskRefusesTheSave)
{
    WithAndWithoutAnOldFile(
        [](const TempFolder& folder, const wxString& path, bool existing)
        {
            const int status = StatusOfChild(
                [&] {
                    return MakeFsyncFail() ? static_cast<int>(WriteFileAtomically(path, TEN_LINES))
                                           : 99;
                });
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WriteStatus::WriteFailed));
            if (existing)
            {
                EXPECT_EQ(ReadBytes(path), OLD_BYTES);
                EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"})
                    << "no temporary left";
            }
            else
            {
                EXPECT_EQ(folder.Names(), std::vector<wxString>{}) << "no temporary left";
            }
        });
}

TEST(SystemCalls, WhatSitsAtTheTemporarysNameIsNeitherWrittenNorRemoved)
{
    struct Case
    {
        const char* name;
        bool hardLink; // to a file in another folder; else a file of its own
    };
    for (const Case& c : {Case{"a file", false}, Case{"a hard link to a file elsewhere", true}})
    {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const TempFolder elsewhere;
        const wxString path = folder.Path("heights.txt");
        const wxString outside = elsewhere.Path("precious.txt");
        WriteBytes(path, OLD_BYTES);
        WriteBytes(outside, OLD_BYTES);
        static wxString s_outside;
        static bool s_hardLink = false;
        static std::vector<std::string> s_planted;
        s_outside = outside;
        s_hardLink = c.hardLink;
        s_planted.clear();
        {
            const SwappedSystemCalls calls;
            // The first name the save tries is taken just before it tries it.
            calls->openat = [](int folder, const char* name, int flags, mode_t mode)
            {
                if (s_planted.empty())
                {
                    s_planted.emplace_back(name);
                    if (s_hardLink)
                        EXPECT_EQ(linkat(AT_FDCWD, s_outside.fn_str(), folder, name, 0), 0);
                    else
                        close(RealSystemCalls().openat(folder, name, O_WRONLY | O_CREAT, 0600));
                }
                return RealSystemCalls().openat(folder, name, flags, mode);
            };
            EXPECT_EQ(WriteFileAtomically(path, TEN_LINES), WriteStatus::Ok);
        }
        ASSERT_EQ(s_planted.size(), 1u);
        const wxString planted = folder.Path(s_planted[0]);
        EXPECT_EQ(ReadBytes(path), TEN_LINES);
        EXPECT_EQ(ReadBytes(planted), c.hardLink ? OLD_BYTES : "");
        EXPECT_EQ(ReadBytes(outside), OLD_BYTES);
        EXPECT_EQ(folder.Names(), (std::vector<wxString>{s_planted[0], "heights.txt"}));
    }
}

TEST(SystemCalls, TargetThatCannotBeLookedAtIsRefused)
{
    // A name past the file system's limit: looking at it fails with ENAMETOOLONG, and the
    // temporary's shorter name would still be made.
    const TempFolder folder;
    const wxString path = folder.Path(wxString(300, 'n'));
    EXPECT_EQ(WriteFileAtomically(path, TEN_LINES), WriteStatus::CannotCreate);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{});
}

TEST(SystemCalls, InterruptedReadIsTriedAgain)
{
    const TempFolder folder;
    const wxString path = folder.Path("heights.txt");
    HeightGrid grid{};
    std::string text;
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        grid[k] = static_cast<unsigned char>(k % HEIGHT_LEVELS);
        text += std::to_string(grid[k]) + "\n";
    }
    WriteBytes(path, text);
    g_replacedCalls = 0;
    HeightFileContents contents{};
    {
        const SwappedSystemCalls calls;
        // Every other read is interrupted before it reads anything; the others read little.
        calls->read = [](int fd, void* buffer, std::size_t size) -> ssize_t
        {
            if (LoopsWithoutEnd())
                return -1;
            if (g_replacedCalls % 2 == 1)
            {
                errno = EINTR;
                return -1;
            }
            return RealSystemCalls().read(fd, buffer, std::min<std::size_t>(size, 7));
        };
        contents = ReadHeightFile(path);
    }
    EXPECT_GT(g_replacedCalls, 2) << "the reads went through the replaced call";
    EXPECT_EQ(contents.status, HeightFileStatus::Ok);
    EXPECT_EQ(contents.heights, grid);
}

TEST(SystemCalls, FileThatYieldsMoreThanItsSizeSaysIsRefusedAtTheLimit)
{
    // The file on the disk is a small valid height file; reading it yields another one of exactly
    // the limit, whose last value has no line end, and then whatever follows. What follows
    // keeps the whole valid, so that only the size can refuse it.
    HeightGrid grid = MIXED_GRID;
    grid[CELL_COUNT - 1] = 1;
    std::string text = FormatHeightFile(grid);
    text.resize(text.size() - 2);
    text.insert(0, MAX_HEIGHT_FILE_BYTES - text.size(), '0'); // leading zeros on the first line
    ASSERT_EQ(text.size(), MAX_HEIGHT_FILE_BYTES);
    const std::optional<HeightGrid> whole =
        ParseHeightLines(SplitLines(wxString::FromAscii((text + "5").c_str())));
    ASSERT_TRUE(whole && (*whole)[CELL_COUNT - 1] == 15) << "valid but for its size";

    const TempFolder folder;
    const wxString path = folder.Path("heights.txt");
    WriteBytes(path, HeightText(MIXED_GRID));
    struct Case
    {
        const char* name;
        std::string more;
        HeightFileStatus status;
    };
    const std::vector<Case> cases{{"nothing more", "", HeightFileStatus::Ok},
                                  {"a line end more", "\r\n", HeightFileStatus::Invalid},
                                  {"a digit more", "5", HeightFileStatus::Invalid}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_yielded = text + c.more;
        g_yieldedAt = 0;
        g_replacedCalls = 0;
        HeightFileContents contents{};
        {
            const SwappedSystemCalls calls;
            calls->read = [](int, void* buffer, std::size_t size) -> ssize_t
            {
                if (LoopsWithoutEnd())
                    return -1;
                const std::size_t count = std::min(size, g_yielded.size() - g_yieldedAt);
                std::copy_n(g_yielded.data() + g_yieldedAt, count, static_cast<char*>(buffer));
                g_yieldedAt += count;
                return static_cast<ssize_t>(count);
            };
            contents = ReadHeightFile(path);
        }
        EXPECT_EQ(contents.status, c.status);
        if (c.status == HeightFileStatus::Ok)
        {
            EXPECT_EQ(contents.heights, grid);
        }
    }
}

TEST(SystemCalls, EndingSignalDuringASaveWaitsUntilTheSaveIsOver)
{
    struct Case
    {
        int signal;
        bool ignored; // by the program's starter
    };
    for (const Case c :
         {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false}, Case{SIGHUP, true}})
    {
        SCOPED_TRACE(std::to_string(c.signal) + (c.ignored ? " ignored" : ""));
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        WriteBytes(path, OLD_BYTES);
        static int s_signal = 0;
        s_signal = c.signal;
        const int status = StatusOfChild(
            [&]
            {
                std::signal(c.signal, c.ignored ? SIG_IGN : SIG_DFL);
                HoldEndingSignalsDuringSaves();
                const SwappedSystemCalls calls;
                // Sent between the temporary's creation and the rename.
                calls->write = [](int fd, const void* buffer, std::size_t size)
                {
                    kill(getpid(), s_signal);
                    return RealSystemCalls().write(fd, buffer, size);
                };
                return WriteFileAtomically(path, TEN_LINES) == WriteStatus::Ok ? 0 : 1;
            });
        if (c.ignored)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
                << status << ": ended by the signal, as by default";
        EXPECT_EQ(ReadBytes(path), TEN_LINES) << "the save went through first";
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"}) << "no temporary left";
    }
}

TEST(SystemCalls, EndingSignalOutsideASaveActsAtOnce)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        const int status = StatusOfChild(
            [&]
            {
                std::signal(signal, SIG_DFL);
                HoldEndingSignalsDuringSaves();
                raise(signal);
                return 0;
            });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
}
