// The height file reader's own system calls on POSIX systems, through the table a test may
// replace; height_file_reading_windows.cpp holds Windows' own.
#include "editor/file_system.h"

#include <fcntl.h>

#include <cerrno>

int OpenForReading(const wxString& path)
{
    return open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

long ReadFromFile(int fd, char* buffer, std::size_t size)
{
    for (;;)
    {
        const ssize_t count = FileSystemCalls().read(fd, buffer, size);
        if (count >= 0 || errno != EINTR)
            return static_cast<long>(count);
    }
}
