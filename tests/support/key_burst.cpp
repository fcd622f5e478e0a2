#include "tests/support/key_burst.h"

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

// Presses (true) and releases (false) the given key symbols in turn through the X test extension,
// on a connection of its own, and returns once the X server has queued them all.
bool FakeKeys(const std::vector<std::pair<KeySym, bool>>& events)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int unused = 0;
    bool sent = XTestQueryExtension(display, &unused, &unused, &unused, &unused) != 0;
    for (auto event = events.begin(); sent && event != events.end(); ++event)
    {
        const KeyCode code = XKeysymToKeycode(display, event->first);
        sent = code != 0 && XTestFakeKeyEvent(display, code, event->second, CurrentTime) != 0;
    }
    XSync(display, False); // the X server has turned every request into events
    XCloseDisplay(display);
    return sent;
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
