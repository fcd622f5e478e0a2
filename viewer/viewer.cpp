#include "viewer/viewer.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "editor/command_ids.h"
#include "viewer/accessible.h"
#include "viewer/orbit.h"
#include "viewer/picking.h"
#include "viewer/scene.h"
#include "viewer/view_description.h"

namespace
{
// The toolkit's default pixel format has no depth buffer on GLX >= 1.3, so ask for one.
// No multisampling: it would blend the outline into the faces.
wxGLAttributes ViewerPixelFormat()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

constexpr unsigned char MIN_HEIGHT = 0;
constexpr unsigned char MID_HEIGHT = 9;
constexpr unsigned char MAX_HEIGHT = HEIGHT_LEVELS - 1;
constexpr int FOCUS_FRAME_WIDTH = 2;
constexpr float POINTED_OUTLINE_WIDTH = 2.0f;
constexpr float POINTED_EDGE_WIDTH = 1.0f;
// The arrows and Tab come to the view, not to dialog navigation: without it Windows hands the
// arrows to the dialog's focus moves; GTK gives them to the view anyway.
constexpr long KEEPS_NAVIGATION_KEYS = wxWANTS_CHARS;

SceneColour SceneColourOf(const wxColour& colour)
{
    return OpaqueColour(colour.Red(), colour.Green(), colour.Blue());
}

Rgb RgbOf(const wxColour& colour)
{
    return RgbFromBytes(colour.Red(), colour.Green(), colour.Blue());
}

// The view's focus frame and its pointed column share the theme's focus colour.
wxColour FocusColour()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
}

// H and V are plain letters on every layout; Shift is let through, as Caps Lock would be.
bool IsPlainLetter(const wxKeyEvent& event, int letter)
{
    return event.GetKeyCode() == letter && (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_NONE;
}
} // namespace

wxDEFINE_EVENT(wxEVT_TEVUN_WHEEL_HEIGHT, wxCommandEvent);

// clang-format off
BEGIN_EVENT_TABLE(wxTevunViewer, wxGLCanvas)
    EVT_SIZE                (wxTevunViewer::OnSize)
    EVT_PAINT               (wxTevunViewer::OnPaint)
    EVT_ERASE_BACKGROUND    (wxTevunViewer::OnEraseBackground)
    EVT_MOUSE_EVENTS        (wxTevunViewer::OnMouse)
    EVT_IDLE                (wxTevunViewer::OnIdle)
    EVT_KEY_DOWN            (wxTevunViewer::OnKeyDown)
    EVT_SET_FOCUS           (wxTevunViewer::OnSetFocus)
    EVT_KILL_FOCUS          (wxTevunViewer::OnKillFocus)
END_EVENT_TABLE()
// clang-format on

wxTevunViewer::wxTevunViewer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, ViewerPixelFormat(), id, pos, size,
                 style | wxFULL_REPAINT_ON_RESIZE | KEEPS_NAVIGATION_KEYS, name, wxNullPalette),
      m_glInitialized(false), m_heights{}, m_rotX(0), m_rotZ(0), m_lastMouse(0, 0), m_context(this)
{
    SetMidHeights();
    m_lastMouse = wxDefaultPosition;
    SetAccessibleName(this, "Columns");
    SetAccessibleRoleCanvas(this);
}

unsigned char wxTevunViewer::GetHeight(int row, int column) const
{
    return m_heights[CellIndex(row, column)];
}

void wxTevunViewer::SetHeight(int row, int column, unsigned char height)
{
    unsigned char& cell = m_heights[CellIndex(row, column)];
    if (height != cell)
        m_wheel.EndRun(); // a notch after this is not one step with those before
    cell = height;
}

void wxTevunViewer::Render()
{
    m_renderWhenIdle = false;
    // Heights and angles change only on the way to a frame: the pointed column follows them,
    // and its tooltip, set once a frame rather than for every notch and motion between two.
    UpdatePointed();
    UpdateToolTip();
    if (!DrawScene(ViewMarks::AsOnScreen))
        return;
    SwapBuffers();
    ++m_framesDrawn;
    m_lastFrameTime = std::chrono::steady_clock::now();
    Describe();
}

void wxTevunViewer::Describe()
{
    // Told only when it changed, as each telling is announced.
    const wxString description = DescribeView(m_heights, m_rotX, m_rotZ);
    if (description == m_description)
        return;
    m_description = description;
    SetAccessibleDescription(this, m_description);
}

void wxTevunViewer::RenderAfterQueuedInput()
{
    // Keys can come faster than frames: a frame for each would leave the view seconds behind.
    // While more input waits, only the last state is worth drawing, once the queue is empty.
    if (m_renderWhenIdle)
        return; // that frame is due already: asking the toolkit again for each event only costs
    const bool inputWaits = wxTheApp != nullptr && wxTheApp->Pending();
    wxWakeUpIdle(); // asking GTK takes the toolkit's idle source away until it is woken
    if (!inputWaits)
    {
        Render();
        return;
    }
    m_renderWhenIdle = true;
}

wxImage wxTevunViewer::DrawToImage(ViewMarks marks)
{
    if (!DrawScene(marks))
        return {};
    const std::optional<ScenePixels> pixels = ReadScenePixels(GetSceneSize());
    if (!pixels)
        return {};
    wxImage image(pixels->width, pixels->height, false);
    std::copy(pixels->rgb.begin(), pixels->rgb.end(), image.GetData());
    return image;
}

bool wxTevunViewer::DrawScene(ViewMarks marks)
{
    // A context cannot be made current on a window that is not on screen yet (the first
    // render happens inside the constructor); the first paint draws instead.
    if (!IsShownOnScreen() || !SetCurrent(m_context))
        return false;

    if (!m_glInitialized)
    {
        InitSceneState();
        // Not every port sends a size event once the canvas can draw (MSW sends none after
        // showing): the first draw sets the viewport and projection, as the penguin sample does.
        SetSceneProjection(GetSceneSize());
        m_glInitialized = true;
    }

    const bool asOnScreen = marks == ViewMarks::AsOnScreen;
    ClearScene(SceneColourOf(GetBackgroundColour()));
    if (asOnScreen && m_showsFocus)
        DrawFocusFrame(GetSceneSize(), FOCUS_FRAME_WIDTH, SceneColourOf(FocusColour()));
    const std::optional<int> marked = m_pointed ? m_pointed : m_marked;
    if (!asOnScreen || !marked)
    {
        DrawGridColumns(m_heights, m_rotX, m_rotZ);
        return true;
    }
    const Rgb outline = RgbOf(FocusColour());
    const Rgb background = RgbOf(GetBackgroundColour());
    const auto scale = static_cast<float>(GetContentScaleFactor());
    const float width = POINTED_OUTLINE_WIDTH * scale;
    DrawGridColumns(m_heights, m_rotX, m_rotZ,
                    [&](int cell)
                    {
                        const int row = cell / GRID_SIZE;
                        const int column = cell % GRID_SIZE;
                        if (cell != *marked)
                            return PlainLook(row, column);
                        // The theme's focus colour can be as bright as the faces or the
                        // background: black or white edges beside it make it stand out.
                        const Rgb faces = ColumnColour(row, column);
                        return ColumnLook{outline, width, faces,
                                          EdgesFor(outline, faces, background),
                                          POINTED_EDGE_WIDTH * scale};
                    });
    return true;
}

SceneSize wxTevunViewer::GetSceneSize() const
{
    const wxSize size = GetClientSize();
    return {size.x, size.y, GetContentScaleFactor()};
}

void wxTevunViewer::UpdatePointed()
{
    std::optional<int> pointed;
    if (m_pointer && !m_buttonHeld)
    {
        const wxSize size = GetClientSize();
        pointed =
            CellAtPixel(m_heights, m_rotX, m_rotZ, size.x, size.y, m_pointer->x, m_pointer->y);
    }
    // Notches on one column make one step only while the pointer stays on it.
    m_wheel.Point(pointed);
    m_pointed = pointed;
}

void wxTevunViewer::UpdateToolTip()
{
    const wxString tip = m_pointed ? DescribeColumn(*m_pointed, m_heights[*m_pointed]) : wxString();
    if (tip == m_toolTip)
        return;
    m_toolTip = tip;
    if (tip.empty())
        UnsetToolTip();
    else
        SetToolTip(tip);
}

void wxTevunViewer::MarkCell(std::optional<int> cell)
{
    if (cell == m_marked)
        return;
    m_marked = cell;
    RenderAfterQueuedInput();
}

void wxTevunViewer::SetAllHeights(unsigned char height)
{
    m_heights.fill(height);
    m_wheel.EndRun();
    Render();
}

void wxTevunViewer::SetMinHeights()
{
    SetAllHeights(MIN_HEIGHT);
}

void wxTevunViewer::SetMidHeights()
{
    SetAllHeights(MID_HEIGHT);
}

void wxTevunViewer::SetMaxHeights()
{
    SetAllHeights(MAX_HEIGHT);
}

void wxTevunViewer::RandomizeHeights()
{
    // Row-major, one rand() per cell: the same seed always gives the same grid.
    for (auto& height : m_heights)
        height = static_cast<unsigned char>(std::rand() % HEIGHT_LEVELS);
    m_wheel.EndRun();
    Render();
}

void wxTevunViewer::ResetView()
{
    m_rotX = VIEW_FROM_ABOVE.rotX;
    m_rotZ = VIEW_FROM_ABOVE.rotZ;
    Render();
}

void wxTevunViewer::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // This toolkit has no base size handler for GL canvases; the viewport and projection are ours.
    if (!IsShownOnScreen() || !SetCurrent(m_context))
        return; // the first draw sets them once the canvas can draw
    SetSceneProjection(GetSceneSize());
}

void wxTevunViewer::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this); // required by the toolkit even though nothing is drawn through it
    Render();
}

void wxTevunViewer::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
    // Every pixel comes from Render; erasing would only flash.
}

void wxTevunViewer::OnIdle(wxIdleEvent& WXUNUSED(event))
{
    if (m_renderWhenIdle)
        Render();
}

void wxTevunViewer::OnMouse(wxMouseEvent& event)
{
    // The pointer is known from its first motion with no button held until it leaves. A motion
    // reported where on the screen the pointer came in or was first seen is not one: the toolkit
    // reports the pointer so when a window opens or is laid out under it, and the start-up
    // picture must not change.
    const std::optional<int> pointedBefore = m_pointed;
    const wxPoint at = event.GetPosition();
    // Where the view lies on the screen costs a round trip to the X server: only a pointer not
    // known yet asks, not every notch and motion after it.
    const auto onScreen = [&] { return ClientToScreen(at); };
    if (event.Leaving())
    {
        m_pointer.reset();
        m_pointerRest.Forget();
    }
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL)
    {
        // A notch is the user's own act, not a report of where the pointer happens to rest: it
        // points at the column under it, however the pointer came there.
        m_pointerRest.Acted();
        m_pointer = at;
    }
    else if (m_pointerRest.HasMoved(event.Moving(), onScreen))
        m_pointer = at;
    m_buttonHeld = event.ButtonIsDown(wxMOUSE_BTN_ANY);
    UpdatePointed();
    // Another column named at once, even where no frame follows; a height the wheel changes is
    // named with its frame.
    if (m_pointed != pointedBefore)
        UpdateToolTip();

    if (event.ButtonDown(wxMOUSE_BTN_LEFT))
    {
        // Once the input queued before the press is handled: keys typed before the click still
        // go where the focus was.
        if (wxWindow* const before = FindFocus(); before != this)
            CallAfter(
                [this, before]
                {
                    if (FindFocus() == before) // unless the focus has moved on meanwhile
                        SetFocus();
                });
        m_lastMouse = event.GetPosition();
        Render();
    }
    else if (event.ButtonUp(wxMOUSE_BTN_LEFT))
    {
        m_lastMouse = wxDefaultPosition;
        Render();
    }
    else if (event.Dragging() && event.ButtonIsDown(wxMOUSE_BTN_LEFT) &&
             m_lastMouse != wxDefaultPosition)
    {
        const wxPoint position = event.GetPosition();
        const OrbitAngles turned = OrbitStep({m_rotX, m_rotZ}, m_lastMouse, position);
        m_rotX = turned.rotX;
        m_rotZ = turned.rotZ;
        m_lastMouse = position;
        Render();
    }
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL &&
             event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL && m_pointed)
    {
        OnWheel(event);
    }
    else
    {
        // Motion, leaving and the other buttons change only what is pointed at.
        if (m_pointed != pointedBefore)
            RenderAfterQueuedInput();
        event.Skip();
    }
}

void wxTevunViewer::OnWheel(wxMouseEvent& event)
{
    const int cell = *m_pointed;
    const std::optional<unsigned char> height = m_wheel.Turn(
        m_heights[cell], event.GetWheelRotation(), event.GetWheelDelta(), {m_rotX, m_rotZ});
    if (!height)
        return;
    m_heights[cell] = *height;
    RenderAfterQueuedInput();

    wxCommandEvent changed(wxEVT_TEVUN_WHEEL_HEIGHT, GetId());
    changed.SetEventObject(this);
    changed.SetInt(cell);
    ProcessWindowEvent(changed);
}

void wxTevunViewer::OnKeyDown(wxKeyEvent& event)
{
    for (const auto& [letter, command] :
         {std::pair('H', ID_FLIP_LEFT_TO_RIGHT), std::pair('V', ID_FLIP_TOP_TO_BOTTOM)})
        if (IsPlainLetter(event, letter))
        {
            // Up to the window that keeps the grid's history, as the view's menu sends it.
            wxCommandEvent flip(wxEVT_MENU, command);
            flip.SetEventObject(this);
            ProcessWindowEvent(flip);
            return;
        }
    const std::optional<OrbitAngles> turned =
        OrbitKeyStep({m_rotX, m_rotZ}, event.GetKeyCode(), event.ShiftDown());
    if (!turned)
    {
#ifndef __WXGTK__
        // A window keeping the navigation keys moves the focus on Tab itself; GTK does it for us.
        if (event.GetKeyCode() == WXK_TAB && !event.ControlDown())
        {
            Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                       : wxNavigationKeyEvent::IsForward);
            return;
        }
#endif
        event.Skip();
        return;
    }
    // At a clamp nothing changes, but the key is still taken: the toolkit would move the focus.
    if (turned->rotX == m_rotX && turned->rotZ == m_rotZ)
        return;
    m_rotX = turned->rotX;
    m_rotZ = turned->rotZ;
    RenderAfterQueuedInput();
}

void wxTevunViewer::OnSetFocus(wxFocusEvent& event)
{
    m_showsFocus = true;
    Refresh(false);
    event.Skip();
}

void wxTevunViewer::OnKillFocus(wxFocusEvent& event)
{
    m_showsFocus = false;
    Refresh(false);
    event.Skip();
}
