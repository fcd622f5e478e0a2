// wxTevunViewer: the OpenGL view that owns the height grid and draws it as columns.
#pragma once

#include <wx/glcanvas.h>
#include <wx/image.h>

#include <chrono>
#include <optional>

#include "viewer/height_grid.h"
#include "viewer/pointer_rest.h"
#include "viewer/wheel.h"

struct SceneSize;

// Sent up from the view when the wheel has changed a column's height: GetInt() is the cell;
// the view's GetWheelRun() names the run the notch belongs to.
wxDECLARE_EVENT(wxEVT_TEVUN_WHEEL_HEIGHT, wxCommandEvent);

// What a picture of the view marks beside the columns. The screen marks the focus, by a frame at
// the edges while the view has it, and the pointed or marked column, by its outline in the focus
// colour; an exported picture marks neither.
enum class ViewMarks
{
    Unmarked,
    AsOnScreen
};

class wxTevunViewer : public wxGLCanvas
{
public:
    wxTevunViewer(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  long style, const wxString& name);

    unsigned char GetHeight(int row, int column) const;
    void SetHeight(int row, int column, unsigned char height);

    void Render();
    // Render now, or, while more input waits in the toolkit's queue, once it has all been handled.
    void RenderAfterQueuedInput();

    // The picture Render presents, drawn into the back buffer and read from there without
    // presenting it; an empty image while the view is not on screen. A screen capture of a GL
    // window is not reliable on every port; this reads exactly what the scene draws. The marks
    // are left out unless `marks` asks for them as the screen shows them.
    wxImage DrawToImage(ViewMarks marks = ViewMarks::Unmarked);

    void SetMinHeights();
    void SetMidHeights();
    void SetMaxHeights();
    void RandomizeHeights();

    // Back to the first pose: seen straight from above, unturned.
    void ResetView();

    // Read-only views of the camera, for whoever needs to reason about what is shown.
    float GetRotX() const { return m_rotX; }
    float GetRotZ() const { return m_rotZ; }
    wxPoint GetLastMouse() const { return m_lastMouse; }

    // The view in words as screen readers were last told it: it follows the frames presented.
    const wxString& GetDescription() const { return m_description; }

    // The column under the pointer, worked out from the pointer's last motion in the view; none
    // before any, over the background, after leaving, while a button is held.
    std::optional<int> GetPointedCell() const { return m_pointed; }
    // Marks a column as the pointer would, for a pointer over its slider; none to unmark.
    void MarkCell(std::optional<int> cell);
    std::optional<int> GetMarkedCell() const { return m_marked; }
    // The run of wheel notches the last one that changed a height belongs to.
    WheelRun GetWheelRun() const { return m_wheel.Run(); }

    // Frames presented since construction; lets callers tell whether an action redrew the view.
    unsigned long GetFramesDrawn() const { return m_framesDrawn; }
    // When the last of them was handed to the screen: how far a frame lags its input.
    std::chrono::steady_clock::time_point GetLastFrameTime() const { return m_lastFrameTime; }

private:
    // False when there is no GL context to draw with yet.
    bool DrawScene(ViewMarks marks);
    SceneSize GetSceneSize() const;
    void UpdatePointed();
    void UpdateToolTip(); // the pointed column's, as the frame shows it
    void OnWheel(wxMouseEvent& event);
    void Describe();
    void SetAllHeights(unsigned char height);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    bool m_glInitialized;
    HeightGrid m_heights;
    float m_rotX;
    float m_rotZ;
    wxPoint m_lastMouse;
    wxGLContext m_context;
    unsigned long m_framesDrawn = 0;
    std::chrono::steady_clock::time_point m_lastFrameTime;
    bool m_renderWhenIdle = false; // a frame is due once the queued input is handled
    bool m_showsFocus = false;     // its frame, on screen
    wxString m_description;
    // Where the pointer last moved in the view, while it is there.
    std::optional<wxPoint> m_pointer;
    PointerAtRest m_pointerRest; // on screen, where it came in, until it moves
    bool m_buttonHeld = false;
    std::optional<int> m_pointed;
    std::optional<int> m_marked;
    wxString m_toolTip;
    ColumnWheel m_wheel;

    DECLARE_EVENT_TABLE()
};
