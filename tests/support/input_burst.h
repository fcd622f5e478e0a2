// Input queued faster than the program can take it: keys and wheel notches through the X
// server's test extension (input_burst_x11.cpp), the wheel through Windows' input queue as well
// (input_burst_windows.cpp).
#pragma once

#include <wx/defs.h>

#include <vector>

// Presses and releases each key in turn through the X test extension, on a connection of its own,
// and returns once the X server has queued them all for the focused window, without letting the
// toolkit handle any: the backlog a held key or a fast typist leaves behind a slow renderer.
// Knows the arrow keys only; false if a key is unknown or the X server cannot fake input.
bool PressKeysAtOnce(const std::vector<wxKeyCode>& keys);

// Ctrl and the letter key `letter` ('A' to 'Z') the same way: queued for the focused window, not
// yet handled when this returns. The press carries the X server's time of now.
bool PressControlLetterAtOnce(char letter);

// Turns the mouse wheel by `notches` (up when positive, down when negative; right and left when
// `sideways`) at the pointer, all queued at once (through the X test extension, or Windows'
// `SendInput`), as a fast wheel leaves them behind a slow renderer. False if the input cannot be
// faked.
bool TurnWheelAtOnce(int notches, bool sideways = false);
