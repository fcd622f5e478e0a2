// The wheel queued at once through the system's input queue, as a fast wheel leaves it behind a
// slow renderer.
#include "tests/support/input_burst.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

bool TurnWheelAtOnce(int notches, bool sideways)
{
    std::vector<INPUT> turns(static_cast<std::size_t>(std::abs(notches)));
    for (INPUT& turn : turns)
    {
        turn.type = INPUT_MOUSE;
        turn.mi.dwFlags = sideways ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL;
        // Up and right are positive, as for the X server's buttons.
        turn.mi.mouseData = static_cast<DWORD>(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
    }
    const auto count = static_cast<UINT>(turns.size());
    return SendInput(count, turns.data(), sizeof(INPUT)) == count;
}
