// What the wheel costs the X server and GTK while notches are queued: X requests made as a notch
// is handled, and how often the view's tooltip is set for a burst.
#include <gtest/gtest.h>

#include "tests/editor/shaping_fixture.h"
#include "tests/support/input_burst.h"

// Last: Xlib's macros (None, Bool) would clash with the names of what comes before.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace
{
void CountNotification(GObject* /*object*/, GParamSpec* /*property*/, gpointer count)
{
    ++*static_cast<int*>(count);
}
} // namespace

// A round trip to the X server for each event would make a queued burst fall behind: the view
// already knows where the pointer is.
TEST_F(ShapingTest, EventsOverAKnownPointerMakeNoXRequests)
{
    m_viewer->SetMaxHeights();
    m_frame->UpdateSliders();
    ASSERT_TRUE(PointAt(12));
    const std::optional<wxPoint> onScreen = ScreenOf(12);
    ASSERT_TRUE(onScreen);
    const wxPoint at = m_viewer->ScreenToClient(*onScreen);
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());

    // A notch at the top changes nothing, and a motion within the column neither: no frame is
    // drawn, so whatever request is made comes from handling the event itself.
    struct Case
    {
        const char* what;
        wxEventType type;
        wxPoint offset;
    };
    for (const Case& event : {Case{"wheel", wxEVT_MOUSEWHEEL, wxPoint(0, 0)},
                              Case{"motion", wxEVT_MOTION, wxPoint(1, 1)}})
    {
        const unsigned long framesBefore = m_viewer->GetFramesDrawn();
        const unsigned long requestsBefore = NextRequest(display);
        for (int i = 0; i < 20; ++i)
        {
            wxMouseEvent mouse(event.type);
            mouse.SetPosition(at + (i % 2 == 0 ? wxPoint(0, 0) : event.offset));
            mouse.m_wheelRotation = 120;
            mouse.m_wheelDelta = 120;
            mouse.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
            mouse.SetEventObject(m_viewer);
            m_viewer->ProcessWindowEvent(mouse);
        }
        EXPECT_EQ(NextRequest(display) - requestsBefore, 0u) << event.what;
        EXPECT_EQ(m_viewer->GetFramesDrawn(), framesBefore) << event.what;
        EXPECT_EQ(m_viewer->GetPointedCell(), 12) << event.what;
    }
    EXPECT_EQ(GridOf(m_frame)[12], 19);
}

// The tooltip names the column as its frame shows it: set once a frame, not for every notch.
TEST_F(ShapingTest, QueuedNotchesSetTheTooltipNoMoreOftenThanFramesAreDrawn)
{
    ASSERT_TRUE(PointAt(12));
    GtkWidget* const widget = m_viewer->GetConnectWidget();
    int changes = 0;
    const gulong handler =
        g_signal_connect(widget, "notify::tooltip-text", G_CALLBACK(CountNotification), &changes);
    const unsigned long framesBefore = m_viewer->GetFramesDrawn();
    ASSERT_TRUE(TurnWheelAtOnce(10));
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame)[12] == 19; }));
    EXPECT_TRUE(WaitUntilIdle());
    g_signal_handler_disconnect(widget, handler);

    EXPECT_EQ(ToolTip(), "Column (3, 3): 19");
    const unsigned long frames = m_viewer->GetFramesDrawn() - framesBefore;
    EXPECT_GE(changes, 1);
    EXPECT_LE(static_cast<unsigned long>(changes), frames);
    EXPECT_LT(frames, 10u) << "the queued notches are drawn together";
}
