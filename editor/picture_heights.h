// A picture file read as heights: its header checked before it is decoded, its first frame
// decoded, and its pixels averaged over the 5 x 5 areas of the grid.
#pragma once

#include <wx/string.h>

#include "editor/picture_header.h"
#include "viewer/height_grid.h"

enum class PictureStatus
{
    Ok,
    CannotRead,
    NotAPicture
};

struct PictureImport
{
    PictureStatus status;
    HeightGrid heights;
};

// Reads and converts the picture at `path`, the first frame of an animation where the animation
// places it; refuses a file that is no picture, or one beyond the limits, from its headers
// before the rest is read, and refuses a picture whose data is damaged or ends early, whatever
// its last bytes. Logs nothing.
PictureImport ImportPictureHeights(const wxString& path);

// The error box's text for a picture that was not read; empty for one that was.
wxString PictureErrorText(PictureStatus status, const wxString& path);
