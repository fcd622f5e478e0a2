// The orbit's arithmetic by itself: a drag step and a key step, no window.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "viewer/orbit.h"

// One drag step by itself, no window: a quarter of a degree of spin per pixel across, half a
// degree of tilt per pixel down, the tilt clamped to [-90, 0] with the overshoot dropped.
TEST(OrbitStep, TurnsByThePixelsMovedAndClampsTheTilt)
{
    // Angles are written tilt first, then spin: {-30, 10} is 30 degrees down from the overhead
    // view and 10 degrees round.
    struct Case
    {
        const char* what;
        OrbitAngles from;
        // Only the difference between these two points should count, in whole pixels, with y
        // growing downwards.
        wxPoint last;
        wxPoint now;
        OrbitAngles expected;
    };
    // The diagonal row moves 8 across and -6 down: spin 10 + 8 / 4 = 12, tilt -30 - 6 / 2 = -33.
    // Ten pixels down from -1 would give 4, which clamps to 0. Spin has no limits, so 350 + 80 / 4
    // stays 370.
    const std::array<Case, 10> cases{{
        {"no move", {-30, 10}, {5, 5}, {5, 5}, {-30, 10}},
        {"1 px right", {-30, 10}, {5, 5}, {6, 5}, {-30, 10.25f}},
        {"3 px left", {-30, 10}, {5, 5}, {2, 5}, {-30, 9.25f}},
        {"1 px down", {-30, 10}, {5, 5}, {5, 6}, {-29.5f, 10}},
        {"1 px up", {-30, 10}, {5, 5}, {5, 4}, {-30.5f, 10}},
        {"diagonal", {-30, 10}, {0, 0}, {8, -6}, {-33, 12}},
        {"down past 0 clamps", {-1, 0}, {0, 0}, {0, 10}, {0, 0}},
        {"up past -90 clamps", {-89, 0}, {0, 0}, {0, -10}, {-90, 0}},
        {"spin is never wrapped", {0, 350}, {0, 0}, {80, 0}, {0, 370}},
        {"negative spin", {0, 0}, {0, 0}, {-1500, 0}, {0, -375}},
    }};
    for (const Case& c : cases)
    {
        const OrbitAngles turned = OrbitStep(c.from, c.last, c.now);
        // Exact equality is sound here: the angles are multiples of a quarter, which a float holds
        // without rounding.
        EXPECT_EQ(turned.rotX, c.expected.rotX) << c.what;
        EXPECT_EQ(turned.rotZ, c.expected.rotZ) << c.what;
    }
}

// One key on the focused view by itself, no window: the drag it stands for, clamped alike; Home
// and End whatever the angles; any other key left alone.
TEST(OrbitKeyStep, StepsAsTheDragItStandsForAndResetsOnHomeAndEnd)
{
    struct Case
    {
        const char* what;
        OrbitAngles from;
        int key;
        // Set for the rows whose label says Shift: an arrow then turns by 1 degree instead of 5.
        // Home and End must ignore it.
        bool fine;
        // Empty means the key is not handled at all. That differs from a handled key that changes
        // nothing: Down at a tilt of 0 still expects a value, the same angles.
        std::optional<OrbitAngles> expected;
    };
    // A plain arrow is worth 5 degrees, as a drag of 20 pixels across or 10 up or down. Up from
    // -88 would reach -93 and clamps to -90, while Right from 358 goes on to 363. The keypad's
    // keys have codes of their own, so they get their own rows beside the main ones.
    const std::vector<Case> cases{
        {"Left spins -5", {0, 0}, WXK_LEFT, false, OrbitAngles{0, -5}},
        {"Right spins +5", {0, 0}, WXK_RIGHT, false, OrbitAngles{0, 5}},
        {"Up tilts towards the side", {0, 0}, WXK_UP, false, OrbitAngles{-5, 0}},
        {"Down at 0 stays", {0, 0}, WXK_DOWN, false, OrbitAngles{0, 0}},
        {"Down tilts towards above", {-30, 10}, WXK_DOWN, false, OrbitAngles{-25, 10}},
        {"Up at -90 stays", {-90, 10}, WXK_UP, false, OrbitAngles{-90, 10}},
        {"Up near -90 clamps", {-88, 10}, WXK_UP, false, OrbitAngles{-90, 10}},
        {"Down near 0 clamps", {-3, 10}, WXK_DOWN, false, OrbitAngles{0, 10}},
        {"Shift+Left spins -1", {-30, 10}, WXK_LEFT, true, OrbitAngles{-30, 9}},
        {"Shift+Right spins +1", {-30, 10}, WXK_RIGHT, true, OrbitAngles{-30, 11}},
        {"Shift+Up tilts -1", {-30, 10}, WXK_UP, true, OrbitAngles{-31, 10}},
        {"Shift+Down tilts +1", {-30, 10}, WXK_DOWN, true, OrbitAngles{-29, 10}},
        {"Shift+Down at 0 stays", {0, 10}, WXK_DOWN, true, OrbitAngles{0, 10}},
        {"spin is never wrapped", {0, 358}, WXK_RIGHT, false, OrbitAngles{0, 363}},
        {"keypad Left", {0, 0}, WXK_NUMPAD_LEFT, false, OrbitAngles{0, -5}},
        {"keypad Right", {0, 0}, WXK_NUMPAD_RIGHT, false, OrbitAngles{0, 5}},
        {"keypad Up", {-30, 10}, WXK_NUMPAD_UP, false, OrbitAngles{-35, 10}},
        {"keypad Down", {-30, 10}, WXK_NUMPAD_DOWN, true, OrbitAngles{-29, 10}},
        {"keypad Home", {-45, 30}, WXK_NUMPAD_HOME, false, OrbitAngles{0, 0}},
        {"Home: from above", {-45.5f, 123.25f}, WXK_HOME, false, OrbitAngles{0, 0}},
        {"End: from the side", {-45.5f, 123.25f}, WXK_END, false, OrbitAngles{-90, 0}},
        {"Shift+Home is Home", {-45, 30}, WXK_HOME, true, OrbitAngles{0, 0}},
        {"keypad End", {0, 30}, WXK_NUMPAD_END, false, OrbitAngles{-90, 0}},
        {"Tab is not the view's", {-30, 10}, WXK_TAB, false, std::nullopt},
        {"Page Up is not the view's", {-30, 10}, WXK_PAGEUP, false, std::nullopt},
        {"a letter is not the view's", {-30, 10}, 'A', false, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const std::optional<OrbitAngles> turned = OrbitKeyStep(c.from, c.key, c.fine);
        // Must come before the angles are compared: once both sides agree on having a value,
        // testing one of them is enough to read both. A mismatch ends the test, leaving the later
        // rows unchecked.
        ASSERT_EQ(turned.has_value(), c.expected.has_value()) << c.what;
        // An ignored key, as expected: there are no angles to compare.
        if (!turned)
            continue;
        EXPECT_EQ(turned->rotX, c.expected->rotX) << c.what;
        EXPECT_EQ(turned->rotZ, c.expected->rotZ) << c.what;
    }
}
