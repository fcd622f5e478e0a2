#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/history.h"
#include "tests/support/grids.h"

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

TEST(HeightHistoryTest, RetractTakesBackTheNewestStepSoItCanBeRecordedAgain)
{
    // A change still going on: each of its states replaces the last, one step in all.
    HeightHistory history;
    history.Reset(Filled(9));
    history.Record(Filled(3));
    ASSERT_TRUE(history.Record(Filled(10)));
    history.Retract();
    EXPECT_EQ(history.Present(), Filled(3));
    ASSERT_TRUE(history.Record(Filled(11)));
    EXPECT_EQ(history.UndoSteps(), 2u);
    EXPECT_EQ(history.Undo(), Filled(3));
    EXPECT_EQ(history.RedoSteps(), 1u);

    // Ending where it began records nothing: the step is gone and nothing waits to be redone.
    history.Retract();
    EXPECT_EQ(history.Present(), Filled(9));
    EXPECT_FALSE(history.Record(Filled(9)));
    EXPECT_EQ(history.UndoSteps(), 0u);
    EXPECT_EQ(history.RedoSteps(), 0u);
    history.Retract(); // nothing to take back
    EXPECT_EQ(history.Present(), Filled(9));
}
