#include "tests/support/input_burst.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>

namespace
{
KeySym ArrowKeySym(wxKeyCode key)
{
    switch (key)
    {
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    default:
        return NoSymbol;
    }
}

// Sends input through the X test extension on a connection of its own, and returns once the X
// server has queued it all; `send` returns whether every request went out.
template <typename Send> bool FakeInput(Send send)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int unused = 0;
    const bool sent =
        XTestQueryExtension(display, &unused, &unused, &unused, &unused) != 0 && send(display);
    XSync(display, False); // the X server has turned every request into events
    XCloseDisplay(display);
    return sent;
}

// Presses (true) and releases (false) the given key symbols in turn.
bool FakeKeys(const std::vector<std::pair<KeySym, bool>>& events)
{
    return FakeInput(
        [&events](Display* display)
        {
            for (const auto& [symbol, press] : events)
            {
                const KeyCode code = XKeysymToKeycode(display, symbol);
                if (code == 0 || XTestFakeKeyEvent(display, code, press, CurrentTime) == 0)
                    return false;
            }
            return true;
        });
}
} // namespace

bool PressKeysAtOnce(const std::vector<wxKeyCode>& keys)
{
    std::vector<std::pair<KeySym, bool>> events;
    for (const wxKeyCode key : keys)
        events.insert(events.end(), {{ArrowKeySym(key), true}, {ArrowKeySym(key), false}});
    return FakeKeys(events);
}

bool PressControlLetterAtOnce(char letter)
{
    if (letter < 'A' || letter > 'Z')
        return false;
    const KeySym key = XK_a + (letter - 'A');
    return FakeKeys({{XK_Control_L, true}, {key, true}, {key, false}, {XK_Control_L, false}});
}

bool TurnWheelAtOnce(int notches, bool sideways)
{
    // X reports the wheel as buttons: 4 up, 5 down, 6 left, 7 right.
    const unsigned int button = sideways ? (notches > 0 ? 7 : 6) : (notches > 0 ? 4 : 5);
    return FakeInput(
        [&](Display* display)
        {
            for (int notch = 0; notch < (notches > 0 ? notches : -notches); ++notch)
                if (XTestFakeButtonEvent(display, button, True, CurrentTime) == 0 ||
                    XTestFakeButtonEvent(display, button, False, CurrentTime) == 0)
                    return false;
            return true;
        });
}
