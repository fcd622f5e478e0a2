#include "viewer/wheel.h"

#include <algorithm>

void ColumnWheel::Point(std::optional<int> cell)
{
    if (cell == m_cell)
        return;
    m_cell = cell;
    m_rest = 0;
    ++m_runNumber;
}

std::optional<unsigned char> ColumnWheel::Turn(unsigned char height, int rotation, int delta,
                                               OrbitAngles angles)
{
    if (!m_cell || delta <= 0)
        return std::nullopt;
    // Fine wheels and touchpads send parts of a notch: they count once they make a whole one.
    m_rest += rotation;
    const int notches = m_rest / delta;
    m_rest -= notches * delta;
    const int after = std::clamp(height + notches * HEIGHT_STEP_PER_NOTCH, 0, HEIGHT_LEVELS - 1);
    if (after == height)
        return std::nullopt;
    if (angles.rotX != m_angles.rotX || angles.rotZ != m_angles.rotZ)
    {
        m_angles = angles;
        ++m_runNumber;
    }
    return static_cast<unsigned char>(after);
}
