// Every key the editor answers and the command it gives: the one list that the frame's shortcuts
// and the view menu's labels are made from, and that the README and the manual page are held to.
#pragma once

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <array>
#include <vector>

#include "editor/command_ids.h"

// Who answers a key, and so where the focus must be for it to work.
enum class KeyOwner
{
    Frame,      // the frame's accelerator table: anywhere in the window
    Navigation, // the toolkit's own focus navigation: anywhere in the window
    Slider,     // a focused slider, as the toolkit's sliders take keys
    View        // the focused view's own key handler, or its context menu
};

// Whether the view's menu sets an item apart from the one before it.
enum class Separator
{
    No,
    Before
};

struct EditorKey
{
    const char* keys; // as the menu, the README and the manual page write it
    int flags;        // wxACCEL_CTRL, wxACCEL_SHIFT, wxACCEL_NORMAL
    int keyCode;      // 0 for a family of keys written as one ("Shift+arrow")
    KeyOwner owner;
    int command = wxID_NONE;     // what the key and the menu item send
    int tool = wxID_NONE;        // the toolbar's tool that does the same
    const char* label = nullptr; // in the view's menu, where the command is there
    Separator separator = Separator::No;
};

// In the view menu's order, with every other key between or after them.
inline constexpr std::array<EditorKey, 35> EDITOR_KEYS{{
    {"Ctrl+O", wxACCEL_CTRL, 'O', KeyOwner::Frame, wxID_OPEN, wxID_OPEN},
    {"Ctrl+S", wxACCEL_CTRL, 'S', KeyOwner::Frame, wxID_SAVE, wxID_SAVE},
    {"Ctrl+Z", wxACCEL_CTRL, 'Z', KeyOwner::Frame, wxID_UNDO},
    {"Ctrl+Shift+Z", wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', KeyOwner::Frame, wxID_REDO},
    {"Ctrl+Y", wxACCEL_CTRL, 'Y', KeyOwner::Frame, wxID_REDO},
    {"Ctrl+C", wxACCEL_CTRL, 'C', KeyOwner::Frame, ID_COPY_HEIGHTS, wxID_NONE, "Copy Heights"},
    {"Ctrl+V", wxACCEL_CTRL, 'V', KeyOwner::Frame, ID_PASTE_HEIGHTS, wxID_NONE, "Paste Heights"},
    {"Ctrl+I", wxACCEL_CTRL, 'I', KeyOwner::Frame, ID_IMPORT_PICTURE, wxID_NONE,
     "Import Heights from Picture..."},
    {"Ctrl+E", wxACCEL_CTRL, 'E', KeyOwner::Frame, ID_EXPORT_PICTURE, wxID_NONE,
     "Export Picture...", Separator::Before},
    {"Ctrl+Shift+E", wxACCEL_CTRL | wxACCEL_SHIFT, 'E', KeyOwner::Frame, ID_EXPORT_MESH, wxID_NONE,
     "Export Mesh..."},
    // Home, H and V work on the focused view alone, not window-wide. A popup menu's own shortcuts
    // are its own, live while it is open: the frame's table never sees these.
    {"Home", wxACCEL_NORMAL, WXK_HOME, KeyOwner::View, ID_RESET_VIEW, wxID_NONE, "Reset View",
     Separator::Before},
    // The Max tool's id is 0, which MSW drops from a shortcut: see ID_MAX_HEIGHTS_COMMAND.
    {"Ctrl+1", wxACCEL_CTRL, '1', KeyOwner::Frame, ID_MAX_HEIGHTS_COMMAND, ID_MAX_HEIGHTS,
     "Max Heights"},
    {"Ctrl+2", wxACCEL_CTRL, '2', KeyOwner::Frame, ID_MID_HEIGHTS, ID_MID_HEIGHTS, "Mid Heights"},
    {"Ctrl+3", wxACCEL_CTRL, '3', KeyOwner::Frame, ID_MIN_HEIGHTS, ID_MIN_HEIGHTS, "Min Heights"},
    {"Ctrl+4", wxACCEL_CTRL, '4', KeyOwner::Frame, ID_RANDOM_HEIGHTS, ID_RANDOM_HEIGHTS,
     "Randomize Heights"},
    {"H", wxACCEL_NORMAL, 'H', KeyOwner::View, ID_FLIP_LEFT_TO_RIGHT, wxID_NONE,
     "Flip Left to Right", Separator::Before},
    {"V", wxACCEL_NORMAL, 'V', KeyOwner::View, ID_FLIP_TOP_TO_BOTTOM, wxID_NONE,
     "Flip Top to Bottom"},
    {"Ctrl+R", wxACCEL_CTRL, 'R', KeyOwner::Frame, ID_ROTATE_CLOCKWISE, wxID_NONE,
     "Rotate Clockwise"},
    {"Ctrl+Shift+R", wxACCEL_CTRL | wxACCEL_SHIFT, 'R', KeyOwner::Frame, ID_ROTATE_ANTICLOCKWISE,
     wxID_NONE, "Rotate Anticlockwise"},
    // The brackets, as vector editors turn with them; where they need AltGr, Ctrl+R does.
    {"Ctrl+]", wxACCEL_CTRL, ']', KeyOwner::Frame, ID_ROTATE_CLOCKWISE},
    {"Ctrl+[", wxACCEL_CTRL, '[', KeyOwner::Frame, ID_ROTATE_ANTICLOCKWISE},
    {"Tab", wxACCEL_NORMAL, WXK_TAB, KeyOwner::Navigation},
    {"Shift+Tab", wxACCEL_SHIFT, WXK_TAB, KeyOwner::Navigation},
    {"Left", wxACCEL_NORMAL, WXK_LEFT, KeyOwner::Slider},
    {"Right", wxACCEL_NORMAL, WXK_RIGHT, KeyOwner::Slider},
    {"Home", wxACCEL_NORMAL, WXK_HOME, KeyOwner::Slider},
    {"End", wxACCEL_NORMAL, WXK_END, KeyOwner::Slider},
    // The orbit's; the keypad's arrows, Home and End do the same.
    {"Left", wxACCEL_NORMAL, WXK_LEFT, KeyOwner::View},
    {"Right", wxACCEL_NORMAL, WXK_RIGHT, KeyOwner::View},
    {"Up", wxACCEL_NORMAL, WXK_UP, KeyOwner::View},
    {"Down", wxACCEL_NORMAL, WXK_DOWN, KeyOwner::View},
    {"Shift+arrow", wxACCEL_SHIFT, 0, KeyOwner::View},
    {"End", wxACCEL_NORMAL, WXK_END, KeyOwner::View},
    // The view's menu, opened where the view has the focus.
    {"Menu", wxACCEL_NORMAL, WXK_MENU, KeyOwner::View},
    {"Shift+F10", wxACCEL_SHIFT, WXK_F10, KeyOwner::View},
}};
// The count above is the entries' own: none is left empty.
static_assert(
    []
    {
        for (const EditorKey& key : EDITOR_KEYS)
            if (key.keys == nullptr)
                return false;
        return true;
    }());

// The frame's accelerator table: every key the frame answers wherever the focus is.
std::vector<wxAcceleratorEntry> FrameAccelerators();

// An item's text in the view's menu: its label, a tab, its keys.
wxString ViewMenuLabel(const EditorKey& key);
