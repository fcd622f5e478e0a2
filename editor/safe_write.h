// Replacing a file's contents so that a failure never costs the old file.
#pragma once

#include <wx/string.h>

#include <string>

enum class WriteStatus
{
    Ok,
    CannotCreate, // nothing could be created at the path (missing or read-only folder, a folder)
    WriteFailed,  // creating worked, writing, flushing or replacing did not; the old file stands
};

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over `path` in
// one step. A new file gets the mode an ordinary create gives; a replaced one keeps its mode.
// Logs nothing; the caller reports failures.
WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes);
