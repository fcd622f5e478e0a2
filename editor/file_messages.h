// The words every failed read or write is reported with, by the editor's error box and by
// tevun-export alike.
#pragma once

#include <wx/string.h>

#include "editor/height_file.h"
#include "editor/safe_write.h"

// Empty for a file that was read.
wxString ReadErrorText(HeightFileStatus status, const wxString& path);

// Empty for a file that was written. `leftAt` is where the save left the new contents, if it did.
wxString WriteErrorText(WriteStatus status, const wxString& path, const wxString& leftAt = {});
