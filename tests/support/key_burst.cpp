/*
 * Queues fake key presses and wheel clicks at the X server through XTest, each call on a
 * connection it opens and closes itself. Both calls take the same path: look for the extension,
 * send press and release pairs until one fails, then sync before closing, whether or not all went
 * out.
 */
#include "tests/support/key_burst.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
} // namespace

bool PressKeysAtOnce(const std::vector<wxKeyCode>& keys)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int unused = 0;
    bool sent = XTestQueryExtension(display, &unused, &unused, &unused, &unused) != 0;
    for (auto key = keys.begin(); sent && key != keys.end(); ++key)
    {
        const KeyCode code = XKeysymToKeycode(display, ArrowKeySym(*key));
        // A code of 0 means the keymap has no such key. Each release directly follows its press,
        // so a failure at a later key leaves no earlier one held down.
        sent = code != 0 && XTestFakeKeyEvent(display, code, True, CurrentTime) != 0 &&
               XTestFakeKeyEvent(display, code, False, CurrentTime) != 0;
    }
    XSync(display, False); // the X server has turned every request into events
    XCloseDisplay(display);
    return sent;
}

bool TurnWheelAtOnce(int notches, bool sideways)
{
    // X reports the wheel as buttons: 4 up, 5 down, 6 left, 7 right.
    const unsigned int button = sideways ? (notches > 0 ? 7 : 6) : (notches > 0 ? 4 : 5);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int unused = 0;
    bool sent = XTestQueryExtension(display, &unused, &unused, &unused, &unused) != 0;
    // With notches at -3 and sideways false, button 5 is clicked three times; 0 notches send
    // nothing and still succeed if the extension is there.
    for (int notch = 0; sent && notch < (notches > 0 ? notches : -notches); ++notch)
        sent = XTestFakeButtonEvent(display, button, True, CurrentTime) != 0 &&
               XTestFakeButtonEvent(display, button, False, CurrentTime) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}
