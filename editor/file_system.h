// Each platform's own file calls, kept in its own files: the table below in
// file_system_calls_posix.cpp and file_system_calls_windows.cpp, the save's in
// safe_write_posix.cpp and safe_write_windows.cpp, the reader's in height_file_reading_posix.cpp
// and height_file_reading_windows.cpp.
#pragma once

#include <wx/string.h>

#include <cstddef>

#ifndef __WINDOWS__
#include <sys/types.h>

// The system calls the reader and the save make, taken from one table so that a test can watch
// them or make them fail, return short or be interrupted.
struct SystemCalls
{
    int (*openat)(int folder, const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buffer, std::size_t size);
    ssize_t (*write)(int fd, const void* buffer, std::size_t size);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fchmod)(int fd, mode_t mode);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*unlinkat)(int folder, const char* path, int flags);
};

#else
#include <wx/msw/wrapwin.h>

// The calls by which the save puts its temporary in the file's place, taken from one table so that
// a test can make them fail as only some machines make them fail. Each reports its failure
// through GetLastError, as the system's own do.
struct SystemCalls
{
    BOOL(WINAPI* replaceFile)
    (LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
     LPVOID reserved);
    BOOL(WINAPI* moveFileEx)(LPCWSTR from, LPCWSTR to, DWORD flags);
};
#endif

// The table in use: the system's own calls unless a test replaced some.
SystemCalls& FileSystemCalls();

// Opens a file for reading without waiting for anything (opening a FIFO would wait for a
// writer); -1 when it cannot.
int OpenForReading(const wxString& path);

// Reads at most `size` bytes: the count read, 0 at the end, -1 on an error. A read interrupted by
// a signal is tried again.
long ReadFromFile(int fd, char* buffer, std::size_t size);
