#include "viewer/orbit.h"

OrbitAngles OrbitStep(OrbitAngles angles, const wxPoint& last, const wxPoint& now)
{
    angles.rotZ += static_cast<float>(now.x - last.x) / 4.0f;
    angles.rotX += static_cast<float>(last.y - now.y) / -2.0f;
    if (angles.rotX > MAX_TILT)
        angles.rotX = MAX_TILT;
    if (angles.rotX < MIN_TILT)
        angles.rotX = MIN_TILT;
    return angles;
}
