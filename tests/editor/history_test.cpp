#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/history.h"
#include "tests/support/grids.h"
#include "viewer/wheel.h"

namespace
{
// What happens to the history, and what it must give back.
enum class Op
{
    Record, // record `grid`; `changed` says whether it became a step
    Undo,   // `grid` is what comes back, or nothing when `changed` is false
    Redo,
};

struct Step
{
    Op op;
    int grid; // a height every cell holds; -1 for none
    bool changed;
};

std::string Describe(const Step& step)
{
    const char* names[] = {"record", "undo", "redo"};
    return std::string(names[static_cast<int>(step.op)]) + " " + std::to_string(step.grid);
}
} // namespace

TEST(HeightHistoryTest, SequencesOfChangesUndoAndRedo)
{
    const std::vector<Step> steps{
        {Op::Undo, -1, false},   // nothing to undo at the start
        {Op::Redo, -1, false},   // nor to redo
        {Op::Record, 9, false},  // the grid it started from: no change
        {Op::Record, 19, true},  //
        {Op::Record, 19, false}, // the same again: no step
        {Op::Record, 0, true},   //
        {Op::Record, 5, true},   //
        {Op::Undo, 0, true},     //
        {Op::Undo, 19, true},    //
        {Op::Redo, 0, true},     //
        {Op::Undo, 19, true},    //
        {Op::Undo, 9, true},     // back at the start
        {Op::Undo, -1, false},   // and no further
        {Op::Redo, 19, true},    //
        {Op::Record, 3, true},   // a new change drops what could have been redone
        {Op::Redo, -1, false},   //
        {Op::Undo, 19, true},    //
        {Op::Record, 19, false}, // equal to the present, after an undo: still no step
        {Op::Redo, 3, true},     // so the redo step is still there
    };

    HeightHistory history;
    history.Reset(Filled(9));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(Describe(step));
        switch (step.op)
        {
        case Op::Record:
            EXPECT_EQ(history.Record(Filled(static_cast<unsigned char>(step.grid))), step.changed);
            break;
        case Op::Undo:
        case Op::Redo:
        {
            const std::optional<HeightGrid> grid =
                step.op == Op::Undo ? history.Undo() : history.Redo();
            ASSERT_EQ(grid.has_value(), step.changed);
            if (grid)
            {
                EXPECT_EQ(*grid, Filled(static_cast<unsigned char>(step.grid)));
            }
            break;
        }
        }
        if (step.changed)
        {
            EXPECT_EQ(history.Present(), Filled(static_cast<unsigned char>(step.grid)));
        }
    }
}

TEST(HeightHistoryTest, KeepsOnlyTheNewestStepsUpToItsDepth)
{
    HeightHistory history(3);
    history.Reset(Filled(0));
    for (unsigned char height = 1; height <= 5; ++height)
        EXPECT_TRUE(history.Record(Filled(height)));
    EXPECT_EQ(history.UndoSteps(), 3U);

    // 5 back to 2; 1 and the starting 0 have been forgotten.
    for (unsigned char height = 4; height >= 2; --height)
        EXPECT_EQ(history.Undo(), Filled(height));
    EXPECT_EQ(history.Undo(), std::nullopt);
    EXPECT_EQ(history.Present(), Filled(2));

    // Everything undone can be redone, and the depth still holds afterwards.
    for (unsigned char height = 3; height <= 5; ++height)
        EXPECT_EQ(history.Redo(), Filled(height));
    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.UndoSteps(), 3U);
}

TEST(HeightHistoryTest, DefaultDepthIsAThousandSteps)
{
    HeightHistory history;
    history.Reset(Filled(0));
    for (int step = 1; step <= 1200; ++step)
    {
        HeightGrid grid = Filled(0);
        grid[0] = static_cast<unsigned char>(step % 20);
        grid[1] = static_cast<unsigned char>(step / 20);
        history.Record(grid);
    }
    EXPECT_EQ(history.UndoSteps(), 1000U);
    int undone = 0;
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(history.Present()[0], 200 % 20);
    EXPECT_EQ(history.Present()[1], 200 / 20);
}

TEST(HeightHistoryTest, ResetForgetsEverything)
{
    HeightHistory history;
    history.Reset(Filled(1));
    history.Record(Filled(2));
    history.Record(Filled(3));
    history.Undo();
    history.Reset(Filled(7));
    EXPECT_EQ(history.Undo(), std::nullopt);
    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.Present(), Filled(7));
    EXPECT_FALSE(history.Record(Filled(7)));
}

TEST(HeightHistoryTest, RecordsCarryingOneKeyInARowMakeOneStep)
{
    // A change still going on: each of its states replaces the last, one step in all.
    constexpr MergeKey key{12, 1};
    HeightHistory history;
    history.Reset(Filled(9));
    history.Record(Filled(3));
    ASSERT_TRUE(history.Record(Filled(10), key));
    ASSERT_TRUE(history.Record(Filled(11), key));
    EXPECT_EQ(history.UndoSteps(), 2u);
    EXPECT_EQ(history.Undo(), Filled(3));
    EXPECT_EQ(history.RedoSteps(), 1u);

    // Ending where it began records nothing: the step is gone and nothing waits to be redone.
    // Going on from there is a step again, from where it began.
    history.Reset(Filled(9));
    ASSERT_TRUE(history.Record(Filled(10), key));
    EXPECT_FALSE(history.Record(Filled(9), key));
    EXPECT_EQ(history.UndoSteps(), 0u);
    EXPECT_EQ(history.RedoSteps(), 0u);
    ASSERT_TRUE(history.Record(Filled(8), key));
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_EQ(history.Undo(), Filled(9));
}

TEST(HeightHistoryTest, AKeyGoesOnOnlyFromTheRecordJustBeforeIt)
{
    constexpr MergeKey key{12, 1};
    struct Case
    {
        const char* between;
        void (*act)(HeightHistory&);
        std::size_t steps;
        unsigned char undone; // every height after one undo
    };
    const std::vector<Case> cases{
        {"nothing", [](HeightHistory&) {}, 2, 3},
        {"a record with no key that changes nothing",
         [](HeightHistory& history) { history.Record(Filled(10)); }, 3, 10},
        {"a record with another run",
         [](HeightHistory& history) {
             history.Record(Filled(12), MergeKey{12, 2});
         },
         4, 12},
        {"a record on another subject",
         [](HeightHistory& history) {
             history.Record(Filled(12), MergeKey{13, 1});
         },
         4, 12},
        {"an undo", [](HeightHistory& history) { history.Undo(); }, 2, 3},
        {"a redo with nothing to redo", [](HeightHistory& history) { history.Redo(); }, 3, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.between);
        HeightHistory history;
        history.Reset(Filled(9));
        history.Record(Filled(3));
        ASSERT_TRUE(history.Record(Filled(10), key));
        c.act(history);
        ASSERT_TRUE(history.Record(Filled(11), key));
        EXPECT_EQ(history.UndoSteps(), c.steps);
        EXPECT_EQ(history.Undo(), Filled(c.undone));
    }
}

// The wheel's notches as the view names their runs and the frame records them: which of them
// make one undo step.
TEST(HeightHistoryTest, WheelNotchesOnOneColumnMakeOneStepUntilSomethingElseHappens)
{
    constexpr int COLUMN = 12;
    constexpr int OTHER = 13;
    constexpr int NOTCH = 120;
    enum class Act
    {
        NotchUp,
        NotchDown,
        Undo,
        Redo,        // with nothing to redo
        Slider,      // the other column's slider moved to 3
        SliderStill, // a slider event that changes nothing
        TurnView,
        OtherColumn, // the pointer moves onto the other column
        AwayAndBack, // onto the other column and back
    };
    struct Case
    {
        const char* name;
        std::vector<Act> acts;
        // The heights of the column and of the other one after each undo, back to the step
        // recorded before the row.
        std::vector<std::pair<int, int>> undone;
    };
    using A = Act;
    const std::vector<Case> cases{
        {"notch, notch: one step", {A::NotchUp, A::NotchUp}, {{9, 9}}},
        {"notch, undo, notch", {A::NotchUp, A::Undo, A::NotchUp}, {{9, 9}}},
        {"notch, slider, notch", {A::NotchUp, A::Slider, A::NotchUp}, {{10, 3}, {10, 9}, {9, 9}}},
        {"notch, turn of the view, notch",
         {A::NotchUp, A::TurnView, A::NotchUp},
         {{10, 9}, {9, 9}}},
        {"notch, other column, notch", {A::NotchUp, A::OtherColumn, A::NotchUp}, {{10, 9}, {9, 9}}},
        {"notch, away and back, notch",
         {A::NotchUp, A::AwayAndBack, A::NotchUp},
         {{10, 9}, {9, 9}}},
        {"notch, a slider event that changes nothing, notch",
         {A::NotchUp, A::SliderStill, A::NotchUp},
         {{10, 9}, {9, 9}}},
        {"notch, redo of nothing, notch", {A::NotchUp, A::Redo, A::NotchUp}, {{10, 9}, {9, 9}}},
        {"up and down again: no step", {A::NotchUp, A::NotchUp, A::NotchDown, A::NotchDown}, {}},
        {"up and down again, then on", {A::NotchUp, A::NotchDown, A::NotchDown}, {{9, 9}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The step before the row: the last column lowered.
        HeightGrid before = Filled(9);
        before[CELL_COUNT - 1] = 0;
        HeightHistory history;
        history.Reset(Filled(9));
        history.Record(before);
        HeightGrid grid = before;
        ColumnWheel wheel;
        int pointed = COLUMN;
        wheel.Point(pointed);
        OrbitAngles angles = VIEW_FROM_ABOVE;

        // What the view does with heights set from outside, and the frame with its changes.
        const auto setGrid = [&](const HeightGrid& heights)
        {
            if (heights != grid)
                wheel.EndRun();
            grid = heights;
        };
        const auto notch = [&](int rotation)
        {
            if (const std::optional<unsigned char> height =
                    wheel.Turn(grid[pointed], rotation, NOTCH, angles))
            {
                grid[pointed] = *height;
                const WheelRun run = wheel.Run();
                history.Record(grid, MergeKey{run.cell, run.number});
            }
        };
        for (const Act act : c.acts)
            switch (act)
            {
            case Act::NotchUp:
            case Act::NotchDown:
                notch(act == Act::NotchUp ? NOTCH : -NOTCH);
                break;
            case Act::Undo:
            case Act::Redo:
            {
                history.Record(grid);
                const std::optional<HeightGrid> heights =
                    act == Act::Undo ? history.Undo() : history.Redo();
                if (heights)
                    setGrid(*heights);
                break;
            }
            case Act::Slider:
            case Act::SliderStill:
            {
                HeightGrid heights = grid;
                if (act == Act::Slider)
                    heights[OTHER] = 3;
                setGrid(heights);
                history.Record(grid);
                break;
            }
            case Act::TurnView:
                angles.rotZ += 5.0f;
                break;
            case Act::OtherColumn:
            case Act::AwayAndBack:
                pointed = OTHER;
                wheel.Point(pointed);
                if (act == Act::AwayAndBack)
                {
                    pointed = COLUMN;
                    wheel.Point(pointed);
                }
                break;
            }

        ASSERT_EQ(history.UndoSteps(), c.undone.size() + 1);
        for (const auto& [column, other] : c.undone)
        {
            const std::optional<HeightGrid> heights = history.Undo();
            ASSERT_TRUE(heights);
            EXPECT_EQ((std::pair<int, int>((*heights)[COLUMN], (*heights)[OTHER])),
                      (std::pair(column, other)));
        }
        EXPECT_EQ(history.Present(), before) << "the step before the row is kept";
    }
}
