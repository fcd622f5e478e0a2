// Turning the camera with a left-button drag or the keys: pure arithmetic, no window needed.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

struct OrbitAngles
{
    float rotX; // tilt in degrees: 0 looks straight down, -90 from the side
    float rotZ; // spin in degrees, never wrapped
};

constexpr float MIN_TILT = -90.0f;
constexpr float MAX_TILT = 0.0f;

// The two poses the keys and the menu turn to at once; the first is also the one at start.
constexpr OrbitAngles VIEW_FROM_ABOVE{MAX_TILT, 0.0f};
constexpr OrbitAngles VIEW_FROM_THE_SIDE{MIN_TILT, 0.0f};

// One drag step from `last` to `now`: 4 pixels across turn the spin by a degree, 2 pixels
// down tilt towards the view from above; the tilt is clamped and the overshoot forgotten.
OrbitAngles OrbitStep(OrbitAngles angles, const wxPoint& last, const wxPoint& now);

// A key pressed on the focused view (a toolkit key code): the arrows step as a drag of 20
// pixels across or 10 up or down does, 5 degrees, or 1 degree when `fine`; Home turns to the
// view from above and End to the view from the side, both with no spin. Nothing for other keys.
std::optional<OrbitAngles> OrbitKeyStep(OrbitAngles angles, int keyCode, bool fine);
