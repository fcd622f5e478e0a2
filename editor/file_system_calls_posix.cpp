// The table of the file code's POSIX system calls, in a file of its own so that what reads files
// can be built without the save.
#include "editor/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SystemCalls& FileSystemCalls()
{
    static SystemCalls calls{
        [](int folder, const char* path, int flags, mode_t mode)
        { return openat(folder, path, flags, mode); },
        read,
        write,
        fchown,
        fchmod,
        fsync,
        close,
        renameat,
        unlinkat,
    };
    return calls;
}
