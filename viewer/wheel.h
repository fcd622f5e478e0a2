// The mouse wheel over the view's columns: whole notches out of a wheel's rotation, the height
// they leave, and the runs of notches that make one change. Plain arithmetic, no window needed.
#pragma once

#include <optional>

#include "viewer/height_grid.h"
#include "viewer/orbit.h"

// How much one whole notch raises the pointed column (wheel up) or lowers it (wheel down).
constexpr int HEIGHT_STEP_PER_NOTCH = 1;

// The notches that go on from one another on one column make one change, named by the column
// and a number that changes whenever a notch cannot go on from the last: the pointer moved to
// another column, the view turned, or something else changed the heights.
struct WheelRun
{
    int cell; // -1 while no column is pointed
    unsigned number;
};

class ColumnWheel
{
public:
    // The column under the pointer, or none. Another one drops a part of a notch not yet used
    // and begins a new run.
    void Point(std::optional<int> cell);

    // The heights changed otherwise than by the wheel: the next notch begins a new run.
    void EndRun() { ++m_runNumber; }

    // The pointed column's height after the wheel turned by `rotation` over it, `delta` to a
    // notch (the toolkit's units: positive is up), seen at `angles`; nothing when it stays as it
    // is (a part of a notch, the end of the range, no column pointed). Parts of a notch add up
    // over turns. A notch seen at other angles than the last that changed a height begins a
    // new run.
    std::optional<unsigned char> Turn(unsigned char height, int rotation, int delta,
                                      OrbitAngles angles);

    WheelRun Run() const { return {m_cell.value_or(-1), m_runNumber}; }

private:
    std::optional<int> m_cell;
    int m_rest = 0; // rotation short of a whole notch
    unsigned m_runNumber = 0;
    OrbitAngles m_angles = VIEW_FROM_ABOVE; // those of the last notch that changed a height
};
