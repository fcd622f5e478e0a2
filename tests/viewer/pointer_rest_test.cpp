// A pointer resting where a window opened, by itself: which reports count as the pointer moved.
#include <gtest/gtest.h>

#include <vector>

#include "viewer/pointer_rest.h"

namespace
{
// One report: a motion or not, where, whether the pointer left before it, and what it gives.
struct Report
{
    bool motion;
    wxPoint at;
    bool leftBefore;
    // What HasMoved must answer for this report, given the earlier reports of the same case.
    bool moved;
};
constexpr bool MOTION = true;
constexpr bool OTHER = false; // entering, a button, a notch
constexpr bool LEFT = true;
constexpr bool STAYED = false;
} // namespace

// The first report fixes the resting place, whether or not it is a motion. Only a motion at
// another place then counts as moving, and from there each report gives true until Forget. In
// "elsewhere, but no motion", the report at (11, 20) neither counts nor shifts the resting place:
// the motion at (10, 20) still gives false, and the one at (11, 20) gives true.
TEST(PointerAtRest, CountsThePointerOnlyOnceAMotionShowsItElsewhere)
{
    const wxPoint here(10, 20);
    const wxPoint there(11, 20);
    const struct
    {
        const char* what;
        std::vector<Report> reports;
    } cases[] = {
        {"a first motion is where it rests", {{MOTION, here, STAYED, false}}},
        {"motions in the same place",
         {{OTHER, here, STAYED, false},
          {MOTION, here, STAYED, false},
          {MOTION, here, STAYED, false}}},
        {"a motion elsewhere", {{OTHER, here, STAYED, false}, {MOTION, there, STAYED, true}}},
        {"elsewhere, but no motion",
         {{MOTION, here, STAYED, false},
          {OTHER, there, STAYED, false},
          {MOTION, here, STAYED, false},
          {MOTION, there, STAYED, true}}},
        {"once moved, every report counts, back where it rested too",
         {{MOTION, here, STAYED, false},
          {MOTION, there, STAYED, true},
          {MOTION, here, STAYED, true},
          {OTHER, there, STAYED, true}}},
        {"after leaving it rests anew where it comes back",
         {{MOTION, here, STAYED, false},
          {MOTION, there, STAYED, true},
          {OTHER, there, LEFT, false},
          {MOTION, there, STAYED, false},
          {MOTION, here, STAYED, true}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PointerAtRest rest;
        for (std::size_t k = 0; k < c.reports.size(); ++k)
        {
            const Report& report = c.reports[k];
            // Forget runs before the report it belongs to, so that this same report sets the new
            // resting place.
            if (report.leftBefore)
                rest.Forget();
            EXPECT_EQ(rest.HasMoved(report.motion, [&] { return report.at; }), report.moved)
                << "report " << k;
        }
    }
}

TEST(PointerAtRest, AsksWhereThePointerIsOnlyWhileThatMatters)
{
    PointerAtRest rest;
    int asked = 0;
    const auto at = [&](wxPoint point)
    {
        // The point is captured by value because the parameter is gone once the outer lambda
        // returns; the counter is shared by reference.
        return [&asked, point]
        {
            ++asked;
            return point;
        };
    };
    rest.HasMoved(false, at({1, 1}));
    EXPECT_EQ(asked, 1) << "where it is first seen";
    rest.HasMoved(false, at({2, 2}));
    EXPECT_EQ(asked, 1) << "no motion: it cannot have moved";
    rest.HasMoved(true, at({2, 2}));
    EXPECT_EQ(asked, 2) << "a motion";
    // The motion to (2, 2) already differed from the resting (1, 1), so neither of these calls may
    // raise the count.
    rest.HasMoved(true, at({3, 3}));
    rest.HasMoved(false, at({3, 3}));
    EXPECT_EQ(asked, 2) << "once moved, never again";
}
