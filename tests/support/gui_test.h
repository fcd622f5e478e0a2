// What the GUI tests share: waiting for the toolkit, opening the main window, reading pixels.
#pragma once

#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/host.h"
#include "tests/support/images.h"
#include "viewer/height_grid.h"

class wxTevunFrame;
class wxSlider;
class wxTevunViewer;
class wxUIActionSimulator;

// Gives the application the command line a user would have typed after the program's name, as
// the program's `main` and the toolkit would keep it.
void SetCommandLine(const std::vector<wxString>& arguments);

// How long the waits below wait at most. A wait ends as soon as what it waits for holds, so only
// a failing test waits it out; it is long because the suites run beside builds and the other
// platform's suite (.ci/run), where one idle wait under wine took over 3 seconds.
constexpr long WAIT_LIMIT_MS = 10000;

// Runs the toolkit's event loop until `done` holds or `timeoutMs` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, long timeoutMs = WAIT_LIMIT_MS);

// Lets pending events run for a fixed while. Prefer WaitUntil on the state a test needs.
void Pump(long ms = 50);

// Runs the event loop until the toolkit has nothing left to handle right now.
bool WaitUntilIdle(long timeoutMs = WAIT_LIMIT_MS);

// Runs the event loop until the toolkit has painted the window's top-level window at least
// once more: whatever was queued for drawing before has been drawn (or found nothing to draw).
bool WaitForPaintCycle(wxWindow* window, long timeoutMs = WAIT_LIMIT_MS);

// Waits until the view has presented at least one more frame than `before`.
bool WaitForNewFrame(const wxTevunViewer* viewer, unsigned long before,
                     long timeoutMs = WAIT_LIMIT_MS);

// Shows `topLevel` and waits until `viewer`, inside it, has drawn a frame at its final size
// with nothing left to handle; false when that never happens.
bool ShowAndSettle(wxWindow* topLevel, wxTevunViewer* viewer);

// What the view draws now, read back through GL without presenting it: works where a screen
// capture of a GL window does not. The focus frame is in it while the view has the focus.
wxImage CaptureView(wxTevunViewer* viewer);

// What the window shows on screen now, read back through the window system: for what is not
// the GL view (toolbar, sliders, the whole window).
wxImage CaptureWindow(wxWindow* window);

// What a screen reader reads of the window: from GTK's accessibility object, or on Windows from
// the window's MSAA object as AccessibleObjectFromWindow gives it; empty on other ports. The
// role is the platform's own word for it ("canvas" on GTK, "graphic" in MSAA).
wxString AccessibleName(wxWindow* window);
wxString AccessibleRole(wxWindow* window);
wxString AccessibleDescription(wxWindow* window);

// Counts the times the window tells screen readers that its description changed, while this
// lives: GTK's accessibility object's notifications, or on Windows the WinEvents
// (EVENT_OBJECT_DESCRIPTIONCHANGE) a hook out of context receives. Stays 0 on other ports.
class DescriptionChanges
{
public:
    explicit DescriptionChanges(wxWindow* window);
    DescriptionChanges(const DescriptionChanges&) = delete;
    DescriptionChanges& operator=(const DescriptionChanges&) = delete;
    ~DescriptionChanges();

    int Count() const { return m_count; }

    // Counts one telling: the platform's listener calls it with this counter as `self`.
    static void OnChange(void* object, void* property, void* self);

private:
    void* m_object = nullptr; // GTK's accessible object, or the Windows hook
    unsigned long m_handler = 0;
    int m_count = 0;
};

#ifdef __WXMSW__
// The middle of a slider's knob on screen, where the native trackbar puts it: a press beside
// the knob pages instead, and repeats while held.
wxPoint KnobOnScreen(wxSlider* slider);
#endif

// Real input through the window system, each waiting until the window system has done it and
// the toolkit has handled what it caused: the pointer moved to `screen` (screen coordinates),
// the left button pressed or released.
bool MovePointer(wxUIActionSimulator& input, const wxPoint& screen);
bool PressLeft(wxUIActionSimulator& input);
// The pointer arriving at `screen` as a hand brings it: a jump close by, then a move onto it. A
// pointer that only ever rests where a window opens marks no column.
bool BringPointer(wxUIActionSimulator& input, const wxPoint& screen);
// Over the frame's status bar: keys still reach the frame (no window manager), and the pointer
// marks no column, in the view or through a slider.
bool ParkPointer(wxUIActionSimulator& input, wxTevunFrame* frame);
bool ReleaseLeft(wxUIActionSimulator& input);

// The frame the program opens, built with the given arguments, shown and painted; the test
// fails (without stopping) when its first frame never comes.
wxTevunFrame* OpenMainWindow(const std::vector<wxString>& arguments = {});

// The grid as the view holds it, and the sliders' positions in the same cell order.
HeightGrid GridOf(const wxTevunFrame* frame);
HeightGrid SlidersOf(const wxTevunFrame* frame);

// A grid as one line of numbers, so that a failed comparison shows every cell.
std::string ShowGrid(const HeightGrid& grid);

// The view holds `grid` and the sliders show it (the test fails, without stopping, where not).
void ExpectShows(const wxTevunFrame* frame, const HeightGrid& grid);

// Destroys a top-level window and waits until the toolkit has deleted it.
void CloseWindow(wxWindow* window);

// A mouse event sent through the viewer's own event handling, with the left button held or not.
void SendMouse(wxTevunViewer* viewer, wxEventType type, const wxPoint& at, bool leftHeld);

// Turns the view to this tilt and spin with one left-button drag: 4 pixels across per degree of
// spin, 2 pixels down per degree of tilt.
void TurnTo(wxTevunViewer* viewer, float rotX, float rotZ);

// A cell's face colour as 8-bit channels, the way the view paints it.
wxColour FaceColour(int row, int column);
