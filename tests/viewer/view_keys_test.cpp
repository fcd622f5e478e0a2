// The view from the keyboard, through the X server: the focus and its frame, the keys that turn
// the view, keys and drags in turn, and a burst of queued keys.
#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#ifdef __WXGTK__
#include <gdk/gdk.h>
#endif
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/gui_test.h"
#include "tests/support/key_burst.h"
#include "tests/support/main_window_test.h"
#include "tests/support/skip.h"
#include "viewer/orbit.h"
#include "viewer/view_description.h"

namespace
{
class ViewKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Made after the frame, so that it gives the frame the X server's keyboard focus.
        m_input = std::make_unique<wxUIActionSimulator>();
        m_viewer->Bind(wxEVT_KEY_DOWN, &ViewKeysTest::OnViewKey, this);
        m_start = GridOf(m_frame);
    }

    void TearDown() override
    {
        m_viewer->Unbind(wxEVT_KEY_DOWN, &ViewKeysTest::OnViewKey, this);
        MainWindowTest::TearDown();
    }

    wxPoint ViewCentre() const
    {
        const wxRect rect = m_viewer->GetScreenRect();
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    // Keys go to the focused window once the pointer is over the frame (no window manager); it
    // rests where it marks no column.
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return ParkPointer(*m_input, m_frame) &&
               WaitUntil([&] { return wxWindow::FindFocus() == window; });
    }

    // One press on the focused view; returns once the view has handled it and drawn what it
    // caused.
    bool PressOnView(int key, int modifiers = wxMOD_NONE)
    {
        const int seen = m_viewKeys;
        m_input->Char(key, modifiers);
        return WaitUntil([&] { return m_viewKeys > seen; }) && WaitUntilIdle();
    }

    // A left-button drag over the view by `by` pixels, through the X server. Each starts away
    // from where the last one did: two presses in one spot would make a double-click.
    bool Drag(const wxPoint& by)
    {
        const wxPoint from = ViewCentre() + wxPoint(0, m_drags++ % 2 == 0 ? -60 : 60);
        return MovePointer(*m_input, from) && PressLeft(*m_input) &&
               MovePointer(*m_input, from + by) && ReleaseLeft(*m_input) &&
               WaitUntil([&] { return m_viewer->GetLastMouse() == wxDefaultPosition; }) &&
               ParkPointer(*m_input, m_frame) && WaitUntilIdle();
    }

    void ExpectAngles(float rotX, float rotZ, const std::string& when) const
    {
        EXPECT_EQ(m_viewer->GetRotX(), rotX) << when;
        EXPECT_EQ(m_viewer->GetRotZ(), rotZ) << when;
    }

    // The heights, the sliders and the undo history are the view keys' business in no case.
    void ExpectDesignUntouched(const std::string& when) const
    {
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(m_start)) << when;
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(m_start)) << when;
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 0U) << when;
    }

    // What the screen shows is the last state's picture with the focus frame at its edges.
    void ExpectFramedPictureShown(const std::string& when) const
    {
#ifdef __WXGTK__
        const wxImage shown = CaptureWindow(m_viewer);
        EXPECT_TRUE(SameImage(shown, m_viewer->DrawToImage(FocusFrame::AsOnScreen))) << when;
        const wxColour focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const int right = shown.GetWidth() - 1;
        const int bottom = shown.GetHeight() - 1;
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(1, 1), wxPoint(right, bottom),
                                 wxPoint(right - 1, bottom - 1), wxPoint(right, 0)})
            EXPECT_TRUE(PixelIs(shown, p.x, p.y, focus, 0))
                << when << ": pixel " << p.x << "," << p.y;
#else
        (void)when;
#endif
    }

    unsigned long Frames() const
    {
        return m_viewer->GetFramesDrawn();
    }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};

    std::unique_ptr<wxUIActionSimulator> m_input;
    HeightGrid m_start{};

private:
    void OnViewKey(wxKeyEvent& event)
    {
        switch (event.GetKeyCode())
        {
        case WXK_SHIFT:
        case WXK_CONTROL:
            break;
        default:
            ++m_viewKeys;
            m_lastViewKey = event.GetKeyCode();
        }
        event.Skip();
    }

    int m_viewKeys = 0;
    int m_drags = 0;

protected:
    int m_lastViewKey = 0; // the code of the last key the view was given
};
} // namespace

TEST_F(ViewKeysTest, EachKeyTurnsTheViewAndAKeyAtAClampKeepsTheFocus)
{
    struct Case
    {
        const char* what;
        OrbitAngles from;
        int key;
        int modifiers;
        OrbitAngles expected;
    };
    const std::vector<Case> cases{
        {"Left from the start", {0, 0}, WXK_LEFT, wxMOD_NONE, {0, -5}},
        {"Right from the start", {0, 0}, WXK_RIGHT, wxMOD_NONE, {0, 5}},
        {"Up from the start", {0, 0}, WXK_UP, wxMOD_NONE, {-5, 0}},
        {"Down from the start, at 0", {0, 0}, WXK_DOWN, wxMOD_NONE, {0, 0}},
        {"Home from the start", {0, 0}, WXK_HOME, wxMOD_NONE, {0, 0}},
        {"End from the start", {0, 0}, WXK_END, wxMOD_NONE, {-90, 0}},
        {"Up at -90", {-90, 30}, WXK_UP, wxMOD_NONE, {-90, 30}},
        {"Down from -90", {-90, 30}, WXK_DOWN, wxMOD_NONE, {-85, 30}},
        {"Shift+Up at -90", {-90, 30}, WXK_UP, wxMOD_SHIFT, {-90, 30}},
        {"Shift+Down at 0", {0, 30}, WXK_DOWN, wxMOD_SHIFT, {0, 30}},
        {"Shift+Left", {-30, 30}, WXK_LEFT, wxMOD_SHIFT, {-30, 29}},
        {"Shift+Right", {-30, 30}, WXK_RIGHT, wxMOD_SHIFT, {-30, 31}},
        {"Shift+Up", {-30, 30}, WXK_UP, wxMOD_SHIFT, {-31, 30}},
        {"Shift+Down", {-30, 30}, WXK_DOWN, wxMOD_SHIFT, {-29, 30}},
        {"Home from a turn", {-45, 130}, WXK_HOME, wxMOD_NONE, {0, 0}},
        {"End from a turn", {-45, 130}, WXK_END, wxMOD_NONE, {-90, 0}},
    };
    ASSERT_TRUE(Focus(m_viewer));
    for (const Case& c : cases)
    {
        TurnTo(m_viewer, c.from.rotX, c.from.rotZ);
        ASSERT_TRUE(WaitUntilIdle());
        ExpectAngles(c.from.rotX, c.from.rotZ, std::string("start of ") + c.what);
        const unsigned long frames = Frames();

        ASSERT_TRUE(PressOnView(c.key, c.modifiers)) << c.what;

        ExpectAngles(c.expected.rotX, c.expected.rotZ, c.what);
        EXPECT_EQ(wxWindow::FindFocus(), m_viewer) << c.what << ": the key stayed with the view";
        const bool turned = c.expected.rotX != c.from.rotX || c.expected.rotZ != c.from.rotZ;
        if (turned)
            EXPECT_GE(Frames(), frames + 1) << c.what;
        else
            EXPECT_EQ(Frames(), frames) << c.what << ": nothing to draw";
        EXPECT_EQ(AccessibleDescription(m_viewer).ToStdString(wxConvUTF8),
                  DescribeView(m_start, c.expected.rotX, c.expected.rotZ).ToStdString(wxConvUTF8))
            << c.what;
        ExpectDesignUntouched(c.what);
    }
}

TEST_F(ViewKeysTest, EveryKeypadKeyTheViewTakesTurnsIt)
{
    SKIP_UNLESS_X11("the keypad's own keys (KP_Up and the rest) are sent through the X server");
#ifdef __WXGTK__
    // With Num Lock on the keypad types digits.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    if (gdk_keymap_get_num_lock_state(keymap) != FALSE)
        m_input->Char(WXK_NUMLOCK);
    ASSERT_TRUE(WaitUntil([&] { return gdk_keymap_get_num_lock_state(keymap) == FALSE; }));

    struct Case
    {
        const char* what;
        OrbitAngles from;
        int key;
        OrbitAngles expected;
    };
    const std::vector<Case> cases{
        {"KP_Left", {-30, 10}, WXK_NUMPAD_LEFT, {-30, 5}},
        {"KP_Right", {-30, 10}, WXK_NUMPAD_RIGHT, {-30, 15}},
        {"KP_Up", {-30, 10}, WXK_NUMPAD_UP, {-35, 10}},
        {"KP_Down", {-30, 10}, WXK_NUMPAD_DOWN, {-25, 10}},
        {"KP_Home", {-45, 130}, WXK_NUMPAD_HOME, {0, 0}},
        {"KP_End", {-45, 130}, WXK_NUMPAD_END, {-90, 0}},
    };
    ASSERT_TRUE(Focus(m_viewer));
    for (const Case& c : cases)
    {
        TurnTo(m_viewer, c.from.rotX, c.from.rotZ);
        ASSERT_TRUE(WaitUntilIdle());
        ASSERT_TRUE(PressOnView(c.key)) << c.what;
        EXPECT_EQ(m_lastViewKey, c.key) << c.what << " reached the view as itself";
        ExpectAngles(c.expected.rotX, c.expected.rotZ, c.what);
        EXPECT_EQ(wxWindow::FindFocus(), m_viewer) << c.what;
        ExpectDesignUntouched(c.what);
    }
#endif
}

// Keys and drags in turn: each continues from where the other left the view, and the screen
// shows each state's own picture, framed, the same picture whenever the angles come back.
TEST_F(ViewKeysTest, KeysAndDragsTakeTurns)
{
    struct Step
    {
        const char* what;
        int key; // or 0 for a drag by `drag`
        int modifiers;
        wxPoint drag;
        OrbitAngles expected;
        const char* picture;
    };
    const std::vector<Step> steps{
        {"Right", WXK_RIGHT, wxMOD_NONE, {}, {0, 5}, "B"},
        {"drag 20 px left", 0, wxMOD_NONE, {-20, 0}, {0, 0}, "A"},
        {"Up", WXK_UP, wxMOD_NONE, {}, {-5, 0}, "C"},
        {"drag 10 px down", 0, wxMOD_NONE, {0, 10}, {0, 0}, "A"},
        {"End", WXK_END, wxMOD_NONE, {}, {-90, 0}, "D"},
        {"drag 40 px right", 0, wxMOD_NONE, {40, 0}, {-90, 10}, "E"},
        {"Shift+Left", WXK_LEFT, wxMOD_SHIFT, {}, {-90, 9}, "F"},
        {"drag 4 px right", 0, wxMOD_NONE, {4, 0}, {-90, 10}, "E"},
        {"Down", WXK_DOWN, wxMOD_NONE, {}, {-85, 10}, "G"},
        {"drag 30 px up, clamped", 0, wxMOD_NONE, {0, -30}, {-90, 10}, "E"},
        {"Home", WXK_HOME, wxMOD_NONE, {}, {0, 0}, "A"},
    };
    ASSERT_TRUE(Focus(m_viewer));
    ASSERT_TRUE(WaitUntilIdle());
    std::map<std::string, wxImage> pictures{{"A", CaptureWindow(m_viewer)}};
    ExpectFramedPictureShown("focused");
    for (const Step& step : steps)
    {
        if (step.key != 0)
            ASSERT_TRUE(PressOnView(step.key, step.modifiers)) << step.what;
        else
            ASSERT_TRUE(Drag(step.drag)) << step.what;

        ExpectAngles(step.expected.rotX, step.expected.rotZ, step.what);
        EXPECT_EQ(wxWindow::FindFocus(), m_viewer) << step.what;
        ExpectDesignUntouched(step.what);
        ExpectFramedPictureShown(step.what);
#ifdef __WXGTK__
        const wxImage shown = CaptureWindow(m_viewer);
        for (const auto& [name, picture] : pictures)
            EXPECT_EQ(SameImage(shown, picture), name == step.picture)
                << step.what << ": picture " << step.picture << " against " << name;
        pictures.emplace(step.picture, shown);
#endif
    }
}

TEST_F(ViewKeysTest, TabFromTheLastSliderReachesTheViewAndShiftTabGoesBack)
{
    EXPECT_NE(wxWindow::FindFocus(), m_viewer) << "the view is not focused at start";
    const wxImage start = m_viewer->DrawToImage(FocusFrame::AsOnScreen);
    EXPECT_TRUE(SameImage(start, m_viewer->DrawToImage())) << "no frame at start";
    wxSlider* last = m_frame->GetSlider(GRID_SIZE - 1, GRID_SIZE - 1);
    ASSERT_TRUE(Focus(last));

    m_input->Char(WXK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_viewer; }));
    ASSERT_TRUE(WaitUntilIdle());
    ExpectFramedPictureShown("after Tab");

    m_input->Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == last; }));
    ASSERT_TRUE(WaitForPaintCycle(m_viewer));
    ASSERT_TRUE(WaitUntilIdle());
#ifdef __WXGTK__
    EXPECT_TRUE(SameImage(CaptureWindow(m_viewer), start)) << "the frame went with the focus";
#endif
    ExpectDesignUntouched("after Tab and Shift+Tab");
}

TEST_F(ViewKeysTest, ALeftPressFocusesTheView)
{
    ASSERT_TRUE(Focus(m_frame->GetSlider(0, 0)));
    ASSERT_TRUE(MovePointer(*m_input, ViewCentre()));
    ASSERT_TRUE(PressLeft(*m_input));
    ASSERT_TRUE(ReleaseLeft(*m_input));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_viewer; }));
    ASSERT_TRUE(WaitUntilIdle());
    ExpectAngles(0, 0, "a press without a move turns nothing");
    ExpectFramedPictureShown("after the press");

    ASSERT_TRUE(PressOnView(WXK_RIGHT));
    ExpectAngles(0, 5, "the keys now turn the view");
}

TEST_F(ViewKeysTest, HomeAndEndOnASliderMoveTheSlider)
{
    TurnTo(m_viewer, -30, 45);
    wxSlider* slider = m_frame->GetSlider(2, 2);
    ASSERT_TRUE(Focus(slider));

    m_input->Char(WXK_HOME);
    EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() == 0; }));
    m_input->Char(WXK_END);
    EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() == HEIGHT_LEVELS - 1; }));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(m_viewer->GetHeight(2, 2), HEIGHT_LEVELS - 1);
    EXPECT_EQ(wxWindow::FindFocus(), slider);
    ExpectAngles(-30, 45, "Home and End were the slider's");
}

TEST_F(ViewKeysTest, QueuedKeyPressesDrawAFewFramesAndEndOnTheLastAngles)
{
    SKIP_UNLESS_X11("the keys are queued through the X server's test extension");
#ifdef __WXGTK__
    ASSERT_TRUE(Focus(m_viewer));
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<wxKeyCode> keys;
    for (int i = 0; i < 40; ++i)
        keys.insert(keys.end(), {WXK_RIGHT, WXK_LEFT});
    keys.insert(keys.end(), 10, WXK_UP);
    keys.insert(keys.end(), 10, WXK_RIGHT);
    const unsigned long frames = Frames();
    const DescriptionChanges told(m_viewer);

    ASSERT_TRUE(PressKeysAtOnce(keys));
    ASSERT_TRUE(WaitUntil([&] { return m_viewer->GetRotZ() == 50 && m_viewer->GetRotX() == -50; }));
    ASSERT_TRUE(WaitUntilIdle());

    const unsigned long drawn = Frames() - frames;
    EXPECT_GE(drawn, 1U);
    EXPECT_LE(drawn, 5U) << "100 presses, one frame each";
    EXPECT_GE(told.Count(), 1);
    EXPECT_LE(told.Count(), static_cast<int>(drawn)) << "told no more often than drawn";
    EXPECT_EQ(AccessibleDescription(m_viewer), DescribeView(m_start, -50, 50));
    ExpectFramedPictureShown("after the burst");
    ExpectDesignUntouched("after the burst");
#endif
}
