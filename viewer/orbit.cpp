/*
 * Turns mouse movement and key presses into new view angles. Keys are converted to pixel distances
 * and go through the same step as a drag, so both share one scale, direction and tilt limit.
 * Nothing is stored here: the caller passes the current angles in and keeps the result.
 */
#include "viewer/orbit.h"

#include <wx/defs.h>

namespace
{
constexpr int COARSE_DEGREES = 5;
constexpr int FINE_DEGREES = 1;
// The drag's own scale, so that a key is the very drag it stands for.
constexpr int SPIN_PIXELS_PER_DEGREE = 4;
constexpr int TILT_PIXELS_PER_DEGREE = 2;
} // namespace

OrbitAngles OrbitStep(OrbitAngles angles, const wxPoint& last, const wxPoint& now)
{
    angles.rotZ += static_cast<float>(now.x - last.x) / static_cast<float>(SPIN_PIXELS_PER_DEGREE);
    // Both the difference and the divisor are reversed, so moving down raises the tilt: 10 pixels
    // down give -10 / -2 = +5 degrees.
    angles.rotX += static_cast<float>(last.y - now.y) / -static_cast<float>(TILT_PIXELS_PER_DEGREE);
    if (angles.rotX > MAX_TILT)
        angles.rotX = MAX_TILT;
    if (angles.rotX < MIN_TILT)
        angles.rotX = MIN_TILT;
    return angles;
}

std::optional<OrbitAngles> OrbitKeyStep(OrbitAngles angles, int keyCode, bool fine)
{
    const int degrees = fine ? FINE_DEGREES : COARSE_DEGREES;
    const int across = degrees * SPIN_PIXELS_PER_DEGREE;
    const int down = degrees * TILT_PIXELS_PER_DEGREE;
    const wxPoint from(0, 0);
    switch (keyCode)
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return OrbitStep(angles, from, wxPoint(-across, 0));
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return OrbitStep(angles, from, wxPoint(across, 0));
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return OrbitStep(angles, from, wxPoint(0, -down));
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return OrbitStep(angles, from, wxPoint(0, down));
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return VIEW_FROM_ABOVE;
    case WXK_END:
    case WXK_NUMPAD_END:
        return VIEW_FROM_THE_SIDE;
    default:
        // An empty result, unlike unchanged angles, tells the caller that the key has no meaning
        // here.
        return std::nullopt;
    }
}
