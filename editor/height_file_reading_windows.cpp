// The height file reader's own calls on Windows; height_file_reading_posix.cpp holds the POSIX
// ones.
#include "editor/file_system.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <cstddef>

int OpenForReading(const wxString& path)
{
    return _wopen(path.wc_str(), _O_RDONLY | _O_BINARY);
}

long ReadFromFile(int fd, char* buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
