// The editor's command ids, each in a range of its own: the toolbar's presets, the view's menu and
// the commands the view sends up to the frame.
#pragma once

#include <wx/defs.h>

// The presets' tools.
enum
{
    ID_MAX_HEIGHTS = 0,
    ID_MID_HEIGHTS = 1,
    ID_MIN_HEIGHTS = 2,
    ID_RANDOM_HEIGHTS = 3
};

// The view's context menu; the keys that give the same commands are listed in editor_keys.h.
enum
{
    ID_COPY_HEIGHTS = wxID_HIGHEST + 1,
    ID_PASTE_HEIGHTS,
    ID_EXPORT_PICTURE,
    ID_EXPORT_MESH,
    ID_RESET_VIEW,
    // The Max tool's id is 0, and MSW drops a command 0 that comes from a shortcut: the
    // shortcut and the view's menu reach the tool's handler through this one.
    ID_MAX_HEIGHTS_COMMAND
};

// The commands that reshape the whole grid; the view's own H and V keys send the flips up to the
// window that keeps the grid's history, as its menu does.
enum
{
    ID_FLIP_LEFT_TO_RIGHT = wxID_HIGHEST + 100,
    ID_FLIP_TOP_TO_BOTTOM,
    ID_ROTATE_CLOCKWISE,
    ID_ROTATE_ANTICLOCKWISE,
    ID_IMPORT_PICTURE
};

// The ranges in order, from the presets below the toolkit's own ids (Open, Save, Undo, Redo) to the
// reshaping commands above the menu's; none is an id the toolkit hands out by itself, as those are
// negative. The ids are compared as numbers: each range is an enum of its own.
constexpr bool IdBelow(int last, int next)
{
    return last < next;
}
static_assert(ID_MAX_HEIGHTS == 0 && ID_MID_HEIGHTS == 1 && ID_MIN_HEIGHTS == 2 &&
              ID_RANDOM_HEIGHTS == 3);
static_assert(IdBelow(ID_RANDOM_HEIGHTS, wxID_LOWEST));
static_assert(IdBelow(wxID_LOWEST, wxID_OPEN) && IdBelow(wxID_OPEN, wxID_HIGHEST));
static_assert(IdBelow(wxID_LOWEST, wxID_SAVE) && IdBelow(wxID_SAVE, wxID_HIGHEST));
static_assert(IdBelow(wxID_LOWEST, wxID_UNDO) && IdBelow(wxID_UNDO, wxID_HIGHEST));
static_assert(IdBelow(wxID_LOWEST, wxID_REDO) && IdBelow(wxID_REDO, wxID_HIGHEST));
static_assert(IdBelow(wxID_HIGHEST, ID_COPY_HEIGHTS));
static_assert(IdBelow(ID_MAX_HEIGHTS_COMMAND, ID_FLIP_LEFT_TO_RIGHT));
