/*
 * Runs the editor's window inside a test: opens it, feeds it input, and reads back pixels, heights
 * and accessibility texts. The waits rest on WaitUntil, which alternates between testing a
 * condition and yielding to the event loop, so event handlers run inside these calls. Input
 * helpers pair a state read from the window system with Idle, and so return true once the input
 * has arrived and been handled. Trouble shows as a false result or a non-fatal test failure, so
 * the caller carries on after it. OpenMainWindow sets the command line before it builds the frame,
 * and CloseWindow ends that frame's life.
 */
#include "tests/support/gui_test.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>
#include <oleacc.h>
#endif
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "editor/main_frame.h"
#include "viewer/column_geometry.h"
#include "viewer/viewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

void SetCommandLine(const std::vector<wxString>& arguments)
{
    // As `main` keeps it, byte for byte, and as the toolkit keeps its own copy: converted with the
    // locale's encoding, without the arguments that cannot be converted.
    std::vector<std::string> raw{"tevun-editor"};
    for (const wxString& argument : arguments)
        raw.emplace_back(argument.mb_str(*wxConvFileName)); // fn_str() is wide on Windows
    std::vector<std::wstring> kept;
    for (const std::string& bytes : raw)
    {
        // A failed conversion gives a null buffer. That argument is then left out of argv but
        // stays in `raw`, so the two lists can differ in length.
        const wxWCharBuffer converted = wxConvLocal.cMB2WC(bytes.c_str());
        if (converted.data() != nullptr)
            kept.emplace_back(converted.data());
    }
    KeepRawCommandLine(raw);

    // Pointers are taken once `kept` is complete: if the vector grew later, short strings, which
    // hold their characters inside the object, would move and leave the pointers dangling.
    std::vector<wchar_t*> pointers;
    pointers.reserve(kept.size());
    for (std::wstring& s : kept)
        pointers.push_back(s.data());
    wxApp& app = wxGetApp();
    app.argc = static_cast<int>(pointers.size());
    app.argv.Init(app.argc, pointers.data());
}

// `done` is tested before the first yield, so a state that already holds costs no wait. It is
// called once more after the loop, so it must bear repeated calls, and a condition that comes true
// just at the timeout still counts.
bool WaitUntil(const std::function<bool()>& done, long timeoutMs)
{
    for (wxStopWatch watch; !done() && watch.Time() < timeoutMs;)
    {
        // The yield dispatches what is queued; the short sleep keeps the loop from taking a whole
        // processor. One slow handler can carry the wait past `timeoutMs`, since the time is
        // checked between rounds.
        wxYield();
        wxMilliSleep(5);
    }
    return done();
}

void Pump(long ms)
{
    for (wxStopWatch watch; watch.Time() < ms;)
    {
        wxYield();
        wxMilliSleep(5);
    }
}

namespace
{
// Not a mere query: it dispatches queued events first, then asks whether handling them left more
// behind. The waits below put it after `&&`, so it runs once the state they look for holds.
bool Idle()
{
    wxYield();
    return !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
}

// Remembers how many frames the view had presented when it was last resized.
class SizeWatch
{
public:
    explicit SizeWatch(wxTevunViewer* viewer) : m_viewer(viewer)
    {
        // The handler is bound with `this`, so the object must stay at one address and be unbound
        // before it goes; hence no copies, and the same three arguments in the destructor.
        m_viewer->Bind(wxEVT_SIZE, &SizeWatch::OnSize, this);
    }
    SizeWatch(const SizeWatch&) = delete;
    SizeWatch& operator=(const SizeWatch&) = delete;
    ~SizeWatch() { m_viewer->Unbind(wxEVT_SIZE, &SizeWatch::OnSize, this); }

    // Stays 0 if no resize comes, and then the first frame is enough. After a resize at 2
    // presented frames, a third is needed.
    unsigned long framesAtLastSize = 0;

private:
    void OnSize(wxSizeEvent& event)
    {
        framesAtLastSize = m_viewer->GetFramesDrawn();
        // Without Skip the event would stop here and the viewer's own size handling would not run.
        event.Skip();
    }

    wxTevunViewer* m_viewer;
};
} // namespace

bool WaitUntilIdle(long timeoutMs)
{
    return WaitUntil(Idle, timeoutMs);
}

bool WaitForPaintCycle(wxWindow* window, long timeoutMs)
{
#ifdef __WXGTK__
    // A window that is not realized has no frame clock, so the answer is false at once instead of
    // after the full timeout.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(wxGetTopLevelParent(window)->GetHandle());
    if (clock == nullptr)
        return false;
    // The counter moves on when a frame begins, and a frame runs whole within one dispatch.
    const gint64 start = gdk_frame_clock_get_frame_counter(clock);
    // Asks for a frame even when nothing is waiting to be drawn; otherwise the counter might stand
    // still until the timeout.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    return WaitUntil([&] { return gdk_frame_clock_get_frame_counter(clock) > start; }, timeoutMs);
#else
    window->Update();
    return WaitUntilIdle(timeoutMs);
#endif
}

// The caller must read `before` ahead of the action that causes the drawing; read afterwards, it
// may already include the awaited frame.
bool WaitForNewFrame(const wxTevunViewer* viewer, unsigned long before, long timeoutMs)
{
    return WaitUntil([&] { return viewer->GetFramesDrawn() > before; }, timeoutMs);
}

bool ShowAndSettle(wxWindow* topLevel, wxTevunViewer* viewer)
{
    // Must exist before Show, so that the resizes that showing causes are seen and frames drawn at
    // an earlier size do not count.
    const SizeWatch watch(viewer);
    topLevel->Show(true);
    return WaitUntil([&] { return viewer->GetFramesDrawn() > watch.framesAtLastSize && Idle(); });
}

wxImage CaptureView(wxTevunViewer* viewer)
{
    wxImage image = viewer->DrawToImage(ViewMarks::AsOnScreen);
    if (!image.IsOk())
    {
        ADD_FAILURE() << "the view could not be drawn into an image";
        // A blank image keeps the test running after the failure. The size is raised to at least 1
        // by 1 because wxImage does not accept an empty one.
        return {std::max(1, viewer->GetClientSize().x), std::max(1, viewer->GetClientSize().y)};
    }
    return image;
}

#ifdef __WXGTK__
wxImage CaptureWindow(wxWindow* window)
{
    // Read through GDK: a wxClientDC blit of the GL canvas keeps returning its first snapshot
    // of the window on every later call.
    const wxSize size = window->GetClientSize();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(window->GetHandle()), 0, 0,
                                                   size.x, size.y);
    if (pixbuf == nullptr)
    {
        ADD_FAILURE() << "the window could not be read back";
        return {size.x, size.y};
    }
    // The loop takes its bounds from the pixbuf, not from `size`, so it stays within the pixels
    // that were really returned.
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows may be padded, so they are stepped by the stride. With 3 channels and a stride
            // of 32, pixel (2, 1) starts at 32 + 6 = byte 38. A fourth channel, if there is one,
            // is skipped.
            const guchar* pixel = pixels + static_cast<std::ptrdiff_t>(y) * stride +
                                  static_cast<std::ptrdiff_t>(x) * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixbuf);
    return image;
}
#else
wxImage CaptureWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    // The bitmap has to be released from the memory DC before it is converted, as it may not be
    // used elsewhere while selected.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}
#endif

#ifdef __WXGTK__
namespace
{
AtkObject* AccessibleOf(wxWindow* window)
{
    // GTK keeps ownership of this object, so callers do not unref it, and it is good only as long
    // as the widget is.
    return gtk_widget_get_accessible(window->GetHandle());
}

wxString FromAtk(const gchar* text)
{
    return text == nullptr ? wxString() : wxString::FromUTF8(text);
}
} // namespace

wxString AccessibleName(wxWindow* window)
{
    return FromAtk(atk_object_get_name(AccessibleOf(window)));
}

wxString AccessibleRole(wxWindow* window)
{
    return FromAtk(atk_role_get_name(atk_object_get_role(AccessibleOf(window))));
}

wxString AccessibleDescription(wxWindow* window)
{
    return FromAtk(atk_object_get_description(AccessibleOf(window)));
}

DescriptionChanges::DescriptionChanges(wxWindow* window) : m_object(AccessibleOf(window))
{
    // `this` travels as the signal's user data and comes back as `self` in OnChange. No reference
    // is taken on the object, so the window must outlive the counter.
    m_handler = g_signal_connect(m_object, "notify::accessible-description",
                                 G_CALLBACK(&DescriptionChanges::OnChange), this);
}

DescriptionChanges::~DescriptionChanges()
{
    g_signal_handler_disconnect(m_object, m_handler);
}
#elif defined(__WXMSW__)
namespace
{
// MSAA getters take a child id; this one selects the object itself rather than one of its parts.
VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The window's own object, as a screen reader asks for it (WM_GETOBJECT); released on leaving.
class AccessibleOf
{
public:
    explicit AccessibleOf(wxWindow* window)
    {
        // On failure `m_object` stays null, and Text and Role then answer with an empty string and
        // -1.
        const HRESULT result =
            AccessibleObjectFromWindow(window->GetHWND(), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&m_object));
        if (FAILED(result))
            ADD_FAILURE() << "AccessibleObjectFromWindow: 0x" << std::hex << result;
    }
    AccessibleOf(const AccessibleOf&) = delete;
    AccessibleOf& operator=(const AccessibleOf&) = delete;
    ~AccessibleOf()
    {
        if (m_object != nullptr)
            m_object->Release();
    }

    wxString Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const
    {
        BSTR text = nullptr;
        // A getter can succeed and still give no string, so the null check is needed besides
        // FAILED.
        if (m_object == nullptr || FAILED((m_object->*get)(Self(), &text)) || text == nullptr)
            return {};
        // The text is copied before the BSTR is freed, because the caller owns what the getter
        // returns.
        const wxString read(text, SysStringLen(text));
        SysFreeString(text);
        return read;
    }

    long Role() const
    {
        VARIANT role;
        VariantInit(&role);
        if (m_object == nullptr || FAILED(m_object->get_accRole(Self(), &role)) || role.vt != VT_I4)
            return -1;
        return role.lVal;
    }

private:
    IAccessible* m_object = nullptr;
};

// Which counter each hook feeds, and the window whose changes it counts.
std::map<HWINEVENTHOOK, std::pair<HWND, DescriptionChanges*>>& Hooks()
{
    // A WinEvent callback gets no user data, so this map is how OnWinEvent finds its counter from
    // the hook handle.
    static std::map<HWINEVENTHOOK, std::pair<HWND, DescriptionChanges*>> hooks;
    return hooks;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD /*event*/, HWND window, LONG object, LONG child,
                         DWORD /*thread*/, DWORD /*time*/)
{
    // The hook covers the whole process, so events of other windows and of child elements arrive
    // too and are dropped here. Using `find` avoids adding an entry for a hook already removed.
    const auto counter = Hooks().find(hook);
    if (counter != Hooks().end() && window == counter->second.first && object == OBJID_CLIENT &&
        child == CHILDID_SELF)
        DescriptionChanges::OnChange(nullptr, nullptr, counter->second.second);
}
} // namespace

wxString AccessibleName(wxWindow* window)
{
    return AccessibleOf(window).Text(&IAccessible::get_accName);
}

wxString AccessibleRole(wxWindow* window)
{
    const long role = AccessibleOf(window).Role();
    if (role < 0)
        return {};
    // Zeroed first, so the result is an empty text if GetRoleTextW writes nothing.
    std::array<wchar_t, 128> text{};
    GetRoleTextW(static_cast<DWORD>(role), text.data(), static_cast<UINT>(text.size()));
    return text.data();
}

wxString AccessibleDescription(wxWindow* window)
{
    return AccessibleOf(window).Text(&IAccessible::get_accDescription);
}

DescriptionChanges::DescriptionChanges(wxWindow* window)
{
    // Out of context, as screen readers listen: told through this thread's message queue.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        &OnWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr)
        ADD_FAILURE() << "SetWinEventHook failed: " << GetLastError();
    m_object = hook;
    // Registering after the hook is set loses nothing: events arrive through this thread's message
    // queue, which is not pumped in between.
    Hooks()[hook] = {window->GetHWND(), this};
}

DescriptionChanges::~DescriptionChanges()
{
    const auto hook = static_cast<HWINEVENTHOOK>(m_object);
    // Erased before unhooking, so that no later lookup can reach a counter being destroyed.
    Hooks().erase(hook);
    UnhookWinEvent(hook);
}
#else
wxString AccessibleName(wxWindow* /*window*/)
{
    return {};
}

wxString AccessibleRole(wxWindow* /*window*/)
{
    return {};
}

wxString AccessibleDescription(wxWindow* /*window*/)
{
    return {};
}

DescriptionChanges::DescriptionChanges(wxWindow* /*window*/) {}
DescriptionChanges::~DescriptionChanges() = default;
#endif

void DescriptionChanges::OnChange(void* /*object*/, void* /*property*/, void* self)
{
    ++static_cast<DescriptionChanges*>(self)->m_count;
}

#ifdef __WXMSW__
wxPoint KnobOnScreen(wxSlider* slider)
{
    // The trackbar gives the rectangle in its own client coordinates, hence the conversion to
    // screen ones. Edges at 10 and 20 give a middle of 15.
    RECT thumb{};
    ::SendMessage(static_cast<HWND>(slider->GetHandle()), TBM_GETTHUMBRECT, 0,
                  reinterpret_cast<LPARAM>(&thumb));
    return slider->ClientToScreen(
        wxPoint((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2));
}
#endif

// The pointer queries below ask the window system itself, so once they report the new state
// every event the input caused has reached the toolkit's queue, and Idle sees it handled.
bool MovePointer(wxUIActionSimulator& input, const wxPoint& screen)
{
    input.MouseMove(screen);
    return WaitUntil([&] { return wxGetMousePosition() == screen && Idle(); });
}

bool BringPointer(wxUIActionSimulator& input, const wxPoint& screen)
{
    // The stop 2 pixels off makes the last step a real move even if the pointer already rests on
    // `screen`. For (100, 100) it goes to (102, 102) first, and if that fails the second move is
    // not tried.
    return MovePointer(input, screen + wxPoint(2, 2)) && MovePointer(input, screen);
}

bool ParkPointer(wxUIActionSimulator& input, wxTevunFrame* frame)
{
    const wxRect bar = frame->GetStatusBar()->GetScreenRect();
    return MovePointer(input, wxPoint(bar.x + bar.width / 2, bar.y + bar.height / 2));
}

bool PressLeft(wxUIActionSimulator& input)
{
    input.MouseDown(wxMOUSE_BTN_LEFT);
    return WaitUntil([] { return wxGetMouseState().LeftIsDown() && Idle(); });
}

bool ReleaseLeft(wxUIActionSimulator& input)
{
    input.MouseUp(wxMOUSE_BTN_LEFT);
    return WaitUntil([] { return !wxGetMouseState().LeftIsDown() && Idle(); });
}

wxTevunFrame* OpenMainWindow(const std::vector<wxString>& arguments)
{
    SetCommandLine(arguments);
    auto* frame = new wxTevunFrame(&wxGetApp());
    if (!ShowAndSettle(frame, frame->GetViewer()))
        ADD_FAILURE() << "the main window's view never drew a frame at its final size ("
                      << frame->GetViewer()->GetFramesDrawn() << " frames drawn)";
    return frame;
}

HeightGrid GridOf(const wxTevunFrame* frame)
{
    HeightGrid grid{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            grid[CellIndex(row, column)] = frame->GetViewer()->GetHeight(row, column);
    return grid;
}

HeightGrid SlidersOf(const wxTevunFrame* frame)
{
    HeightGrid grid{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            grid[CellIndex(row, column)] =
                static_cast<unsigned char>(frame->GetSlider(row, column)->GetValue());
    return grid;
}

std::string ShowGrid(const HeightGrid& grid)
{
    // Heights are unsigned chars and would print as characters, so each goes through to_string: 0,
    // 7, 14 becomes "0 7 14 ".
    std::string text;
    for (const unsigned char height : grid)
        text += std::to_string(height) + " ";
    return text;
}

void ExpectShows(const wxTevunFrame* frame, const HeightGrid& grid)
{
    EXPECT_EQ(ShowGrid(GridOf(frame)), ShowGrid(grid)) << "the view's grid";
    EXPECT_EQ(ShowGrid(SlidersOf(frame)), ShowGrid(grid)) << "the sliders";
}

void CloseWindow(wxWindow* window)
{
    window->Destroy();
    // The toolkit deletes it when idle; a later test must not meet it still alive.
    if (!WaitUntil([&] { return !wxTheApp->IsScheduledForDestruction(window); }))
        ADD_FAILURE() << "the window was not deleted";
}

void SendMouse(wxTevunViewer* viewer, wxEventType type, const wxPoint& at, bool leftHeld)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetEventObject(viewer);
    // Handlers run before this returns, without the event queue or the real pointer, so TurnTo
    // needs no waits between its steps.
    viewer->ProcessWindowEvent(event);
}

void TurnTo(wxTevunViewer* viewer, float rotX, float rotZ)
{
    const wxPoint start(400, 400);
    // Worked out from the angles before the press. Going from spin 20 to 30 and tilt 40 to 50
    // gives 40 pixels right and 20 down. The casts cut to whole pixels: a tilt change of 1.3
    // degrees is 2.6 pixels, sent as 2, which is 1 degree.
    const wxPoint end = start + wxPoint(static_cast<int>((rotZ - viewer->GetRotZ()) * 4),
                                        static_cast<int>((rotX - viewer->GetRotX()) * 2));
    SendMouse(viewer, wxEVT_LEFT_DOWN, start, true);
    SendMouse(viewer, wxEVT_MOTION, end, true);
    SendMouse(viewer, wxEVT_LEFT_UP, end, false);
}

wxColour FaceColour(int row, int column)
{
    // Channels from 0 to 1 are scaled to 0 to 255 and rounded, not cut: 0.5 gives 127.5 and so
    // 128.
    const Rgb c = ColumnColour(row, column);
    return {static_cast<unsigned char>(std::lround(c.red * 255)),
            static_cast<unsigned char>(std::lround(c.green * 255)),
            static_cast<unsigned char>(std::lround(c.blue * 255))};
}
