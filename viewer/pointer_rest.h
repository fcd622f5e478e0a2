// A pointer resting where a window opens: the toolkit reports it there when a window opens or is
// laid out under it, though no one moved it. It counts only once a motion shows it elsewhere on
// the screen, so that the start-up picture stays as it is.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

class PointerAtRest
{
public:
    // One report of the pointer, a motion or not (entering, a button, a notch), at the screen
    // position `onScreen()` gives. That is asked for only while it matters, as it may cost a
    // round trip to the display. True once a motion has shown the pointer away from where it was
    // first seen, and for every report after that until Forget.
    template <typename OnScreen> bool HasMoved(bool motion, OnScreen onScreen)
    {
        if (!m_moved)
        {
            if (!m_firstSeen)
                m_firstSeen = onScreen();
            else if (motion && onScreen() != *m_firstSeen)
                m_moved = true;
        }
        return m_moved;
    }

    // The user acted where the pointer is (a wheel notch): it counts from now on, wherever it
    // was first seen.
    void Acted() { m_moved = true; }

    // The pointer has left: where it is seen next is where it rests.
    void Forget()
    {
        m_firstSeen.reset();
        m_moved = false;
    }

private:
    std::optional<wxPoint> m_firstSeen;
    bool m_moved = false;
};
