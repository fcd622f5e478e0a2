// Replacing a file's contents so that a failure never costs the old file.
#pragma once

#include <wx/string.h>

#include <string>

enum class WriteStatus
{
    Ok,
    CannotCreate, // nothing may be written there: a missing or read-only folder, a folder, a file
                  // the user may not write, something that is not a regular file
    WriteFailed,  // creating worked, writing, flushing or replacing did not; the old file stands
    LeftAside,    // Windows alone: the replace lost the old file's name half-way, and the new
                  // contents could not take it either; they are in a file beside it
};

// Writes `bytes` to a new file beside the file `path` names, flushes it to disk and renames it
// over that file in one step, then flushes the folder, so that after a power cut the folder holds
// the old file or the new one, whole. Symbolic links are followed to the file they finally name,
// so they stay links. A new file gets the mode an ordinary create gives; a replaced one keeps its
// mode and, where the system allows, its owner and group, from just before the rename: until
// then the new file is readable by its owner alone. Logs nothing; the caller reports failures.
// With LeftAside, `leftAt` (where given) names the file that holds the new contents.
WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes,
                                wxString* leftAt = nullptr);

// The file that symbolic links at `path` finally name, which need not exist yet: the file a save
// to `path` writes. `path` itself where no link leads anywhere (a loop), and on Windows.
wxString FileLinksLeadTo(const wxString& path);
