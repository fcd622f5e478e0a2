// The table of the save's Windows calls.
#include "editor/file_system.h"

SystemCalls& FileSystemCalls()
{
    static SystemCalls calls{::ReplaceFileW, ::MoveFileExW};
    return calls;
}
