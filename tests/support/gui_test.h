// What the GUI tests share: the hosting application, waiting for the toolkit, reading pixels.
#pragma once

#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "viewer/height_grid.h"

class wxTevunFrame;
class wxTevunViewer;

// The application object the tests run in. Its OnInit opens no window: each test builds what
// it needs, and the start-up test calls the real wxTevunApp::OnInit itself.
class wxTevunTestApp : public wxTevunApp
{
public:
    bool OnInit() override { return true; }
};

// Gives the application the command line a user would have typed after the program's name.
void SetCommandLine(const std::vector<wxString>& arguments);

// Runs the toolkit's event loop until `done` holds or `timeoutMs` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, long timeoutMs = 3000);

// Lets pending events (paints, sizes) run for a short while.
void Pump(long ms = 50);

// Waits until the view has presented at least one more frame than `before`.
bool WaitForNewFrame(const wxTevunViewer* viewer, unsigned long before, long timeoutMs = 3000);

// What the window shows on screen now, read back through the X server.
wxImage CaptureWindow(wxWindow* window);

// The frame the program opens, built with the given arguments, shown and painted.
wxTevunFrame* OpenMainWindow(const std::vector<wxString>& arguments = {});

// The grid as the view holds it, and the sliders' positions in the same cell order.
HeightGrid GridOf(const wxTevunFrame* frame);
HeightGrid SlidersOf(const wxTevunFrame* frame);

// A grid as one line of numbers, so that a failed comparison shows every cell.
std::string ShowGrid(const HeightGrid& grid);

// Destroys a top-level window and lets the toolkit finish with it.
void CloseWindow(wxWindow* window);

// A mouse event sent through the viewer's own event handling, with the left button held or not.
void SendMouse(wxTevunViewer* viewer, wxEventType type, const wxPoint& at, bool leftHeld);

// A cell's face colour as 8-bit channels, the way the view paints it.
wxColour FaceColour(int row, int column);

// Exact comparison of one pixel with an expected colour, within `tolerance` per channel.
bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance = 1);
