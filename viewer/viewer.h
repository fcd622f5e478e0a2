// wxTevunViewer: the OpenGL view that owns the height grid and draws it as columns.
#pragma once

#include <wx/glcanvas.h>
#include <wx/image.h>

#include "viewer/height_grid.h"

// Whether a picture of the view carries the focus frame: the screen shows it while the view has
// the focus, an exported picture never does.
enum class FocusFrame
{
    Without,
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
    // window is not reliable on every port; this reads exactly what the scene draws. The focus
    // frame is left out unless `frame` asks for it as the screen shows it.
    wxImage DrawToImage(FocusFrame frame = FocusFrame::Without);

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

    // Frames presented since construction; lets callers tell whether an action redrew the view.
    unsigned long GetFramesDrawn() const { return m_framesDrawn; }

private:
    bool DrawScene(FocusFrame frame); // false when there is no GL context to draw with yet
    void DrawFocusFrame();            // under the columns, so that it never hides one
    void Describe();
    void SetViewportAndProjection(); // the context must be current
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
    bool m_renderWhenIdle = false;
    FocusFrame m_focusFrame = FocusFrame::Without;
    wxString m_description;

    DECLARE_EVENT_TABLE()
};
