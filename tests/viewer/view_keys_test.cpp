// The view from the keyboard, through the X server: the focus and its frame, the keys that turn
// the view, and keys and drags in turn. The keypad's own keys and a burst of queued keys are in
// view_keys_x11_test.cpp.
#include <wx/slider.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/viewer/view_keys_fixture.h"
#include "viewer/orbit.h"
#include "viewer/view_description.h"

// Each case turns the view to its own start first, so no case rests on the one before it. A plain
// arrow steps by 5 and a shifted one by 1, with rotX held within -90 to 0. A press that leaves the
// angles as they were must also leave the frame count and the focus alone.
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
    // Up lowers rotX and Down raises it: from -90, Down gives -85, while Up would give -95 and
    // stays at -90. Left and Right change rotZ alone. Home and End set both angles, so End from
    // {-45, 130} gives {-90, 0} and drops the 130.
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
        // Counted only once the view is idle, otherwise a frame still owed to TurnTo could pass
        // for one drawn by the key.
        const unsigned long frames = Frames();

        ASSERT_TRUE(PressOnView(c.key, c.modifiers)) << c.what;

        ExpectAngles(c.expected.rotX, c.expected.rotZ, c.what);
        EXPECT_EQ(wxWindow::FindFocus(), m_viewer) << c.what << ": the key stayed with the view";
        // Taken from the table, not from the view. A turn needs at least one new frame and may
        // bring more; a press that changes nothing must bring exactly none.
        const bool turned = c.expected.rotX != c.from.rotX || c.expected.rotZ != c.from.rotZ;
        if (turned)
            EXPECT_GE(Frames(), frames + 1) << c.what;
        else
            EXPECT_EQ(Frames(), frames) << c.what << ": nothing to draw";
        // The words for a screen reader are checked after clamped keys as well, where they must
        // still tell the unchanged angles.
        EXPECT_EQ(AccessibleDescription(m_viewer).ToStdString(wxConvUTF8),
                  DescribeView(m_start, c.expected.rotX, c.expected.rotZ).ToStdString(wxConvUTF8))
            << c.what;
        ExpectDesignUntouched(c.what);
    }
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
        // A letter stands for one pair of angles with the view focused, so rows with equal angles
        // share it: E is {-90, 10} however the view got there.
        const char* picture;
    };
    // The rows build on each other and their order matters. Sideways, 4 px turn rotZ by one: 20 px
    // left takes 5 back to 0, and 40 px right takes 0 to 10. A drag down raises rotX as the Down
    // key does, and 30 px up from -85 stops at -90.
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
    // A is taken with the focus already on the view and nothing left to draw, because every later
    // picture has the frame in it; an unfocused A would not match when the angles return to {0,
    // 0}.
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
        // Checked both ways: the picture must equal the one kept under its own letter and differ
        // from those under the other letters, so a step that failed to redraw is caught too.
        for (const auto& [name, picture] : pictures)
            EXPECT_EQ(SameImage(shown, picture), name == step.picture)
                << step.what << ": picture " << step.picture << " against " << name;
        // A letter already in the map keeps its first picture, so each return is compared with the
        // first visit.
        pictures.emplace(step.picture, shown);
#endif
    }
}

TEST_F(ViewKeysTest, TabFromTheLastSliderReachesTheViewAndShiftTabGoesBack)
{
    EXPECT_NE(wxWindow::FindFocus(), m_viewer) << "the view is not focused at start";
    // The unfocused picture, kept to compare with the screen at the end. It equals the default
    // drawing, which leaves the frame out.
    const wxImage start = m_viewer->DrawToImage(ViewMarks::AsOnScreen);
    EXPECT_TRUE(SameImage(start, m_viewer->DrawToImage())) << "no frame at start";
    // The slider in the last row and column, from which a single Tab must leave the sliders and
    // enter the view.
    wxSlider* last = m_frame->GetSlider(GRID_SIZE - 1, GRID_SIZE - 1);
    ASSERT_TRUE(Focus(last));

    m_input->Char(WXK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_viewer; }));
    ASSERT_TRUE(WaitUntilIdle());
    ExpectFramedPictureShown("after Tab");

    m_input->Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == last; }));
    // The focus can move before the view has painted without its frame; a capture taken at once
    // could still show the frame.
    ASSERT_TRUE(WaitForPaintCycle(m_viewer));
    ASSERT_TRUE(WaitUntilIdle());
#ifdef __WXGTK__
    EXPECT_TRUE(SameImage(CaptureWindow(m_viewer), start)) << "the frame went with the focus";
#endif
    ExpectDesignUntouched("after Tab and Shift+Tab");
}

TEST_F(ViewKeysTest, ALeftPressFocusesTheView)
{
    // The focus starts on a slider, so that only the press can have brought it to the view.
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
    // Angles that neither key would leave alone: had the view taken them, Home would give {0, 0}
    // and End {-90, 0}.
    TurnTo(m_viewer, -30, 45);
    wxSlider* slider = m_frame->GetSlider(2, 2);
    ASSERT_TRUE(Focus(slider));

    m_input->Char(WXK_HOME);
    // End is sent only after Home has shown its effect, so each key is seen to work by itself.
    EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() == 0; }));
    m_input->Char(WXK_END);
    EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() == HEIGHT_LEVELS - 1; }));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(m_viewer->GetHeight(2, 2), HEIGHT_LEVELS - 1);
    EXPECT_EQ(wxWindow::FindFocus(), slider);
    ExpectAngles(-30, 45, "Home and End were the slider's");
}
