/*
 * Checks how ColumnWheel turns wheel rotation into height steps for the column under the pointer.
 * The wheel is told the column with Point, and Turn then takes the current height and returns the
 * new one, or nothing when it stays the same; storing it is left to the caller. Parts of a notch
 * add up between turns until the pointer goes to another column or the background. One test plays
 * tables of such events, the other covers the input that yields no height.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "viewer/wheel.h"

namespace
{
// A whole notch in the toolkit's units, as GTK and Windows send it.
constexpr int WHEEL_NOTCH = 120;
constexpr int WHEEL_CELL = 12;
// Only needs to differ from the first cell and, like it, be a valid index into the grid.
constexpr int WHEEL_OTHER_CELL = 13;
// Stands for no column. It must never index the grid, so the event loop passes it to Point as an
// empty optional.
constexpr int WHEEL_BACKGROUND = -1;
} // namespace

TEST(ColumnWheelTest, NotchesAndPartsOfNotchesMoveTheColumnWithinTheRange)
{
    // A turn of the wheel over the pointed column and the height it must leave there; or, with
    // `pointAt` set, the pointer moving onto that column or the background.
    struct Event
    {
        int rotation;
        int height;
        // When set, the event is a pointer move and its rotation and height go unread; the table
        // writes them as 0.
        std::optional<int> pointAt = std::nullopt;
    };
    struct Case
    {
        const char* name;
        int start;
        std::vector<Event> events;
    };
    // Parts are summed against 120: a half and then one and a half are 60 + 180 = 240, two steps.
    // After 80 on one column and a move away, the next 80 counts alone and 40 more completes the
    // notch; a kept part would have raised the height one event sooner. Turns past an end are not
    // saved up: from 1, five notches down and one more give 0, and a single notch up gives 1.
    const std::vector<Case> cases{
        {"a notch up raises by one", 9, {{WHEEL_NOTCH, 10}}},
        {"a notch down lowers by one", 9, {{-WHEEL_NOTCH, 8}}},
        {"three notches at once", 9, {{3 * WHEEL_NOTCH, 12}, {-2 * WHEEL_NOTCH, 10}}},
        {"three thirds up make one step",
         9,
         {{WHEEL_NOTCH / 3, 9}, {WHEEL_NOTCH / 3, 9}, {WHEEL_NOTCH / 3, 10}}},
        {"thirds down too",
         9,
         {{-WHEEL_NOTCH / 3, 9}, {-WHEEL_NOTCH / 3, 9}, {-WHEEL_NOTCH / 3, 8}}},
        {"a part alone changes nothing", 9, {{WHEEL_NOTCH / 2, 9}}},
        {"a part and a notch and a half make two",
         9,
         {{WHEEL_NOTCH / 2, 9}, {3 * WHEEL_NOTCH / 2, 11}}},
        {"a part undone by its opposite",
         9,
         {{WHEEL_NOTCH / 2, 9}, {-WHEEL_NOTCH / 2, 9}, {WHEEL_NOTCH / 2, 9}}},
        {"a part is dropped on another column",
         9,
         {{2 * WHEEL_NOTCH / 3, 9},
          {0, 0, WHEEL_OTHER_CELL},
          {2 * WHEEL_NOTCH / 3, 9},
          {WHEEL_NOTCH / 3, 10}}},
        {"and over the background",
         9,
         {{2 * WHEEL_NOTCH / 3, 9},
          {0, 0, WHEEL_BACKGROUND},
          {0, 0, WHEEL_CELL},
          {2 * WHEEL_NOTCH / 3, 9},
          {WHEEL_NOTCH / 3, 10}}},
        {"but not by the pointer moving within the column",
         9,
         {{2 * WHEEL_NOTCH / 3, 9}, {0, 0, WHEEL_CELL}, {2 * WHEEL_NOTCH / 3, 10}}},
        {"held at the top", 18, {{3 * WHEEL_NOTCH, 19}, {WHEEL_NOTCH, 19}}},
        {"held at the bottom", 1, {{-5 * WHEEL_NOTCH, 0}, {-WHEEL_NOTCH, 0}, {WHEEL_NOTCH, 1}}},
        {"from one end to the other", 0, {{100 * WHEEL_NOTCH, 19}, {-100 * WHEEL_NOTCH, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new wheel for each case, so that no part of a notch carries over from the last one.
        ColumnWheel wheel;
        int pointed = WHEEL_CELL;
        wheel.Point(pointed);
        HeightGrid heights{};
        heights.fill(static_cast<unsigned char>(c.start));
        for (const Event& event : c.events)
        {
            if (event.pointAt)
            {
                pointed = *event.pointAt;
                wheel.Point(pointed == WHEEL_BACKGROUND ? std::nullopt : event.pointAt);
                continue;
            }
            unsigned char& height = heights[pointed];
            const std::optional<unsigned char> after =
                wheel.Turn(height, event.rotation, WHEEL_NOTCH, VIEW_FROM_ABOVE);
            // Compared while the grid still holds the old height, so this must come before the
            // result is stored.
            EXPECT_EQ(after.has_value(), event.height != height) << "a change is told";
            if (after)
                height = *after;
            EXPECT_EQ(height, event.height) << "after " << event.rotation;
        }
    }
}

TEST(ColumnWheelTest, NothingWithoutAColumnOrANotchSize)
{
    ColumnWheel wheel;
    EXPECT_EQ(wheel.Turn(9, WHEEL_NOTCH, WHEEL_NOTCH, VIEW_FROM_ABOVE), std::nullopt)
        << "none pointed yet";
    wheel.Point(WHEEL_CELL);
    // A column is pointed here, so the missing result comes from the notch size alone: zero or
    // negative gives nothing.
    EXPECT_EQ(wheel.Turn(9, WHEEL_NOTCH, 0, VIEW_FROM_ABOVE), std::nullopt);
    EXPECT_EQ(wheel.Turn(9, WHEEL_NOTCH, -WHEEL_NOTCH, VIEW_FROM_ABOVE), std::nullopt);
    wheel.Point(std::nullopt);
    EXPECT_EQ(wheel.Turn(9, WHEEL_NOTCH, WHEEL_NOTCH, VIEW_FROM_ABOVE), std::nullopt)
        << "none pointed";
    EXPECT_EQ(wheel.Run().cell, WHEEL_BACKGROUND);
}
