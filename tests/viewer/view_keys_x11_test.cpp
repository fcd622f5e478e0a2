// The view's keys as only the X server sends them: the keypad's own keys (KP_Up and the rest),
// and keys queued at once through its test extension.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/input_burst.h"
#include "tests/viewer/view_keys_fixture.h"
#include "viewer/orbit.h"
#include "viewer/view_description.h"

// Each keypad key must turn the view as its plain counterpart does, and must arrive under its own
// key code.
TEST_F(ViewKeysTest, EveryKeypadKeyTheViewTakesTurnsIt)
{
    // With Num Lock on the keypad types digits.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    // The key toggles the lock, so it is pressed only when the lock is on; pressing it regardless
    // would turn the lock on and spoil the cases below.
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
    // The arrows start at {-30, 10}, far enough from both ends of rotX for a full step of 5 each
    // way: KP_Up gives -35 and KP_Down -25.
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
        // The angles alone can't tell KP_Up from Up, since both turn the view alike; the recorded
        // key code can.
        EXPECT_EQ(m_lastViewKey, c.key) << c.what << " reached the view as itself";
        ExpectAngles(c.expected.rotX, c.expected.rotZ, c.what);
        EXPECT_EQ(wxWindow::FindFocus(), m_viewer) << c.what;
        ExpectDesignUntouched(c.what);
    }
}

TEST_F(ViewKeysTest, QueuedKeyPressesDrawAFewFramesAndEndOnTheLastAngles)
{
    ASSERT_TRUE(Focus(m_viewer));
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<wxKeyCode> keys;
    // The 40 pairs cancel out. Then ten Ups take rotX from 0 to -50 and ten Rights take rotZ from
    // 0 to 50, 100 presses in all.
    for (int i = 0; i < 40; ++i)
        keys.insert(keys.end(), {WXK_RIGHT, WXK_LEFT});
    keys.insert(keys.end(), 10, WXK_UP);
    keys.insert(keys.end(), 10, WXK_RIGHT);
    const unsigned long frames = Frames();
    const DescriptionChanges told(m_viewer);

    ASSERT_TRUE(PressKeysAtOnce(keys));
    // Both angles hold these values only after the very last press, so the wait can't end partway
    // through the queue.
    ASSERT_TRUE(WaitUntil([&] { return m_viewer->GetRotZ() == 50 && m_viewer->GetRotX() == -50; }));
    ASSERT_TRUE(WaitUntilIdle());

    const unsigned long drawn = Frames() - frames;
    EXPECT_GE(drawn, 1U);
    // Presses have to share frames to stay within this bound, and the description may change at
    // most once for each frame.
    EXPECT_LE(drawn, 5U) << "100 presses, one frame each";
    EXPECT_GE(told.Count(), 1);
    EXPECT_LE(told.Count(), static_cast<int>(drawn)) << "told no more often than drawn";
    EXPECT_EQ(AccessibleDescription(m_viewer), DescribeView(m_start, -50, 50));
    ExpectFramedPictureShown("after the burst");
    ExpectDesignUntouched("after the burst");
}
