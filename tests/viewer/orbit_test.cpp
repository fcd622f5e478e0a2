// Turning the view with the mouse: the drag state machine, driven through the viewer's own event
// handling, and one drag through the X server.
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/main_window_test.h"

namespace
{
// One bit per button, so that a step's set of held buttons can be tested with a mask.
enum Held : unsigned
{
    NONE = 0,
    LEFT = 1,
    MIDDLE = 2,
    RIGHT = 4
};

// One mouse event and what the viewer must look like after it.
struct Step
{
    const char* what;
    // What happened; the buttons down at that moment are given apart, in held. A motion says
    // nothing of buttons by itself, and the viewer must tell a left drag from a middle one.
    wxEventType type;
    wxPoint at;
    unsigned held;
    // The angles expected after the step, in full, not the change it makes.
    float rotX;
    float rotZ;
    // The position the next motion is measured from, or IDLE when no drag is under way.
    wxPoint lastMouse;
    bool acted; // not skipped, and the view redrawn once
};

// Adds nothing to the window fixture but a suite name, which keeps these tests apart from those
// that move the real pointer.
class OrbitTest : public MainWindowTest
{
};

// Drags through the X server move the one pointer of the display: not to be run alongside other
// such tests on the same display.
class RealInputOrbit : public OrbitTest
{
};

// The viewer's mark for no drag. It is the point (-1, -1), so a drag that lands exactly there
// reads as ended, as one of the steps below shows.
const wxPoint IDLE = wxDefaultPosition;
} // namespace

// The steps are one continuous story, run on one viewer: each starts from the angles and the
// recorded position the step before left, so inserting, removing or moving one changes what the
// later ones must expect.
TEST_F(OrbitTest, DragStateMachine)
{
    // Past a limit the angle clamps but the recorded position still follows the mouse: 208 pixels
    // up from -1 would be -105 and gives -90, and 2 pixels down then turn at once to -89. The step
    // onto (-1, -1) from (0, 0) takes a quarter degree off the spin and half a degree off the
    // tilt. Later, 6000 pixels left take 1500 degrees from 751.75, leaving -748.25.
    const std::vector<Step> steps{
        {"motion with left held, no press seen", wxEVT_MOTION, {50, 50}, LEFT, 0, 0, IDLE, false},
        {"motion with no button", wxEVT_MOTION, {60, 50}, NONE, 0, 0, IDLE, false},
        {"press alone redraws", wxEVT_LEFT_DOWN, {100, 100}, LEFT, 0, 0, {100, 100}, true},
        {"8 px right spins 2 deg", wxEVT_MOTION, {108, 100}, LEFT, 0, 2, {108, 100}, true},
        {"10 px up tilts -5 deg", wxEVT_MOTION, {108, 90}, LEFT, -5, 2, {108, 90}, true},
        {"motion with no button mid-drag", wxEVT_MOTION, {300, 300}, NONE, -5, 2, {108, 90}, false},
        {"20 px down clamps at 0", wxEVT_MOTION, {108, 110}, LEFT, 0, 2, {108, 110}, true},
        {"2 px up turns at once", wxEVT_MOTION, {108, 108}, LEFT, -1, 2, {108, 108}, true},
        {"208 px up clamps at -90", wxEVT_MOTION, {108, -100}, LEFT, -90, 2, {108, -100}, true},
        {"further up stays -90", wxEVT_MOTION, {108, -104}, LEFT, -90, 2, {108, -104}, true},
        {"2 px down turns at once", wxEVT_MOTION, {108, -102}, LEFT, -89, 2, {108, -102}, true},
        {"second press re-records", wxEVT_LEFT_DOWN, {40, 40}, LEFT, -89, 2, {40, 40}, true},
        {"release ends the drag", wxEVT_LEFT_UP, {40, 40}, NONE, -89, 2, IDLE, true},
        {"left held after release", wxEVT_MOTION, {120, 120}, LEFT, -89, 2, IDLE, false},
        {"release alone redraws", wxEVT_LEFT_UP, {120, 120}, NONE, -89, 2, IDLE, true},
        {"double-click is no press", wxEVT_LEFT_DCLICK, {60, 60}, LEFT, -89, 2, IDLE, false},
        {"no drag after double-click", wxEVT_MOTION, {70, 60}, LEFT, -89, 2, IDLE, false},
        {"middle press", wxEVT_MIDDLE_DOWN, {60, 60}, MIDDLE, -89, 2, IDLE, false},
        {"middle drag", wxEVT_MOTION, {90, 60}, MIDDLE, -89, 2, IDLE, false},
        {"middle release", wxEVT_MIDDLE_UP, {90, 60}, NONE, -89, 2, IDLE, false},
        {"right press", wxEVT_RIGHT_DOWN, {60, 60}, RIGHT, -89, 2, IDLE, false},
        {"right drag", wxEVT_MOTION, {90, 60}, RIGHT, -89, 2, IDLE, false},
        {"right release", wxEVT_RIGHT_UP, {90, 60}, NONE, -89, 2, IDLE, false},
        {"middle double-click", wxEVT_MIDDLE_DCLICK, {90, 60}, MIDDLE, -89, 2, IDLE, false},
        {"right double-click", wxEVT_RIGHT_DCLICK, {90, 60}, RIGHT, -89, 2, IDLE, false},
        {"press for a left drag", wxEVT_LEFT_DOWN, {0, 0}, LEFT, -89, 2, {0, 0}, true},
        {"middle drag during left drag", wxEVT_MOTION, {50, 20}, MIDDLE, -89, 2, {0, 0}, false},
        {"enter", wxEVT_ENTER_WINDOW, {30, 30}, LEFT, -89, 2, {0, 0}, false},
        {"leave", wxEVT_LEAVE_WINDOW, {30, 30}, LEFT, -89, 2, {0, 0}, false},
        {"wheel", wxEVT_MOUSEWHEEL, {30, 30}, LEFT, -89, 2, {0, 0}, false},
        {"step onto (-1,-1)", wxEVT_MOTION, {-1, -1}, LEFT, -89.5f, 1.75f, IDLE, true},
        {"rest of that drag skipped", wxEVT_MOTION, {40, 0}, LEFT, -89.5f, 1.75f, IDLE, false},
        {"new press", wxEVT_LEFT_DOWN, {0, 0}, LEFT, -89.5f, 1.75f, {0, 0}, true},
        {"1500 px right", wxEVT_MOTION, {1500, 0}, LEFT, -89.5f, 376.75f, {1500, 0}, true},
        {"another 1500 px", wxEVT_MOTION, {3000, 0}, LEFT, -89.5f, 751.75f, {3000, 0}, true},
        {"6000 px left", wxEVT_MOTION, {-3000, 0}, LEFT, -89.5f, -748.25f, {-3000, 0}, true},
        {"release", wxEVT_LEFT_UP, {-3000, 0}, NONE, -89.5f, -748.25f, IDLE, true},
    };

    ASSERT_EQ(m_viewer->GetLastMouse(), IDLE);
    for (const Step& step : steps)
    {
        // The event is built by hand, so the position and the state of each button must be filled
        // in; the type alone does not set them.
        wxMouseEvent event(step.type);
        event.SetPosition(step.at);
        event.SetLeftDown((step.held & LEFT) != 0);
        event.SetMiddleDown((step.held & MIDDLE) != 0);
        event.SetRightDown((step.held & RIGHT) != 0);
        if (step.type == wxEVT_MOUSEWHEEL)
        {
            // One notch of the wheel: the rotation equals the delta that makes up a single step.
            event.m_wheelRotation = 120;
            event.m_wheelDelta = 120;
        }
        event.SetEventObject(m_viewer);
        // Taken before the event, so that the frames and the pointed cell can be compared across
        // this step alone.
        const unsigned long frames = m_viewer->GetFramesDrawn();
        const std::optional<int> pointed = m_viewer->GetPointedCell();

        // Runs the handlers directly, with no event loop in between, so a redraw must happen
        // within the call to be counted below.
        const bool processed = m_viewer->ProcessWindowEvent(event);
        // Motion with no button may move the pointed column's outline: that alone redraws too.
        const bool pointedMoved = m_viewer->GetPointedCell() != pointed;

        EXPECT_EQ(m_viewer->GetRotX(), step.rotX) << step.what;
        EXPECT_EQ(m_viewer->GetRotZ(), step.rotZ) << step.what;
        EXPECT_EQ(m_viewer->GetLastMouse(), step.lastMouse) << step.what;
        // Skipping hands the event on to other handlers. An event the viewer acts on must not be
        // skipped, and one it ignores must be, so this and the return value always mirror each
        // other.
        EXPECT_EQ(event.GetSkipped(), !step.acted) << step.what;
        EXPECT_EQ(processed, step.acted) << step.what;
        // One frame at most, even if a step both acts and moves the pointed outline; an ignored
        // step draws none unless that outline moved.
        EXPECT_EQ(m_viewer->GetFramesDrawn() - frames, step.acted || pointedMoved ? 1u : 0u)
            << step.what;
    }
}

// The same gesture a user makes, through the X server: the toolkit's own mouse events reach the
// handler and the picture turns.
TEST_F(RealInputOrbit, LeftDragTurnsTheView)
{
    const wxImage before = CaptureView(m_viewer);
    // The simulated pointer works in screen coordinates, while the viewer records positions in its
    // own client area.
    const wxPoint centre = m_viewer->ClientToScreen(
        wxPoint(m_viewer->GetClientSize().x / 2, m_viewer->GetClientSize().y / 2));
    wxUIActionSimulator input;
    ASSERT_TRUE(MovePointer(input, centre));
    ASSERT_TRUE(PressLeft(input));
    // Input comes back from the X server some time later. A recorded position shows that the press
    // was handled and the drag has its starting point.
    ASSERT_TRUE(WaitUntil([&] { return m_viewer->GetLastMouse() != wxDefaultPosition; }));
    // Ten steps of 8 pixels right and 6 up, 80 and 60 in all. Waiting for the view to record each
    // position keeps the next move from overtaking it.
    for (int i = 1; i <= 10; ++i)
    {
        const wxPoint to = centre + wxPoint(8 * i, -6 * i);
        ASSERT_TRUE(MovePointer(input, to));
        ASSERT_TRUE(
            WaitUntil([&] { return m_viewer->GetLastMouse() == m_viewer->ScreenToClient(to); }))
            << "step " << i << " reached the view";
    }
    ASSERT_TRUE(ReleaseLeft(input));
    // The position going back to the default shows the release was handled, so the angles below
    // are final.
    ASSERT_TRUE(WaitUntil([&] { return m_viewer->GetLastMouse() == wxDefaultPosition; }));

    EXPECT_GT(m_viewer->GetRotZ(), 0.0f) << "moved right";
    EXPECT_LT(m_viewer->GetRotX(), 0.0f) << "moved up";
    // 80 pixels at a quarter of a degree make 20 degrees of spin, and 60 up at half a degree make
    // a tilt of -30, well clear of the clamp.
    EXPECT_NEAR(m_viewer->GetRotZ(), 80 / 4.0f, 0.01f);
    EXPECT_NEAR(m_viewer->GetRotX(), -60 / 2.0f, 0.01f);

    const wxImage after = CaptureView(m_viewer);
    // The pictures are compared only at equal size; otherwise a resized window could pass for a
    // turned view.
    ASSERT_EQ(before.GetSize(), after.GetSize());
    EXPECT_FALSE(SameImage(before, after)) << "the view turned";
    const wxSize screen = wxGetDisplaySize(); // park the pointer away from the window
    // Coordinates start at 0, so the far corner is one less than the size: 1919, 1079 on a screen
    // of 1920 by 1080.
    EXPECT_TRUE(MovePointer(input, wxPoint(screen.x - 1, screen.y - 1)));
}
