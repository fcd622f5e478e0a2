// The contrast of the pointed column's outline against what lies beneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "viewer/column_geometry.h"
#include "viewer/contrast.h"
#include "viewer/height_grid.h"

namespace
{
// IsBlackOrWhite compares with these two exactly, so an edge colour passes only if its three
// channels are precisely 0 or precisely 1.
constexpr Rgb BLACK{0.0f, 0.0f, 0.0f};
constexpr Rgb WHITE{1.0f, 1.0f, 1.0f};

// The focus colour and window background GTK gives the toolkit under each theme.
struct Theme
{
    const char* name;
    // The colour of the outline itself, before any black or white edge is put beside it.
    Rgb focus;
    Rgb background;
};
const std::array<Theme, 2> THEMES{{
    {"Adwaita", RgbFromBytes(53, 132, 228), RgbFromBytes(246, 245, 244)},
    {"Adwaita:dark", RgbFromBytes(21, 83, 158), RgbFromBytes(53, 53, 53)},
}};

// Compares floats with no tolerance: an almost black edge counts as neither, and the test fails.
bool IsBlackOrWhite(const Rgb& colour)
{
    const auto same = [&](const Rgb& other)
    { return colour.red == other.red && colour.green == other.green && colour.blue == other.blue; };
    return same(BLACK) || same(WHITE);
}
} // namespace

TEST(Contrast, RatiosAsTheGuidelinesReckonThem)
{
    struct Case
    {
        Rgb a;
        Rgb b;
        // Given to two decimals, hence the tolerance of 0.005 below. Black on white is (1 + 0.05)
        // / (0 + 0.05) = 21, and a colour on itself is 1.
        double ratio;
    };
    // The fourth and fifth rows set each theme's focus colour against a column of nearly the same
    // luminance: at 1.05 and 1.01 the bare outline would all but vanish there, which is what the
    // edges are for.
    const std::array<Case, 6> cases{{
        {BLACK, WHITE, 21.0},
        {WHITE, WHITE, 1.0},
        {RgbFromBytes(118, 118, 118), WHITE, 4.54}, // the grey that just passes for text
        {RgbFromBytes(53, 132, 228), ColumnColour(4, 1), 1.05},
        {RgbFromBytes(21, 83, 158), ColumnColour(0, 2), 1.01},
        {RgbFromBytes(21, 83, 158), RgbFromBytes(53, 53, 53), 1.61},
    }};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
        // The order of the arguments must not matter: callers need not know which colour is the
        // lighter.
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(BLACK), 0.0);
    EXPECT_NEAR(RelativeLuminance(WHITE), 1.0, 1e-12);
}

// Every column can be pointed at, over either theme's background: its outline stands out from
// its faces and from the background, with no more edges than it needs.
TEST(Contrast, OutlineWithItsEdgesStandsOutOnEveryColumnAndTheBackground)
{
    for (const Theme& theme : THEMES)
    {
        // The minima start far above 21, the largest possible ratio, so the first column replaces
        // them.
        double bareOnFaces = 1e9;
        double worstOnFaces = 1e9;
        double worstOnBackground = 1e9;
        std::string worstAt;
        for (int cell = 0; cell < CELL_COUNT; ++cell)
        {
            // Cells are numbered row by row: with 5 columns cell 7 is row 1, column 2, and is
            // reported counting from one as (2, 3).
            const int row = cell / GRID_SIZE;
            const int column = cell % GRID_SIZE;
            const std::string at =
                "(" + std::to_string(row + 1) + ", " + std::to_string(column + 1) + ")";
            SCOPED_TRACE(std::string(theme.name) + ", column " + at);
            const Rgb faces = ColumnColour(row, column);
            const OutlineEdges edges = EdgesFor(theme.focus, faces, theme.background);
            // The count bounds the index into the colours below, so a bad one ends the test before
            // it is used.
            ASSERT_GE(edges.count, 1);
            ASSERT_LE(edges.count, 2);
            for (int k = 0; k < edges.count; ++k)
                EXPECT_TRUE(IsBlackOrWhite(edges.colours[static_cast<std::size_t>(k)]));
            const double onFaces = OutlineContrast(theme.focus, edges, faces);
            const double onBackground = OutlineContrast(theme.focus, edges, theme.background);
            EXPECT_GE(onFaces, MARK_CONTRAST);
            EXPECT_GE(onBackground, MARK_CONTRAST);
            if (edges.count == 2)
            {
                // Keeps just the first edge and measures again. The second is justified if either
                // the faces or the background then falls below the threshold, hence the smaller of
                // the two.
                OutlineEdges one = edges;
                one.count = 1;
                EXPECT_LT(std::min(OutlineContrast(theme.focus, one, faces),
                                   OutlineContrast(theme.focus, one, theme.background)),
                          MARK_CONTRAST)
                    << "a second edge only where one is not enough";
            }
            // Gathered for the printed summary only; nothing is expected of the outline without
            // its edges.
            bareOnFaces = std::min(bareOnFaces, ContrastRatio(theme.focus, faces));
            worstOnBackground = std::min(worstOnBackground, onBackground);
            // A strict comparison, so among equally bad columns the first is the one named.
            if (onFaces < worstOnFaces)
            {
                worstOnFaces = onFaces;
                worstAt = at;
            }
        }
        // Printed for the reader, not checked. The background's contrast with the bare focus
        // colour is the same for every column, so it is worked out here once.
        std::printf("%s: on the faces %.2f at worst alone, %.2f with its edges (column %s); on the "
                    "background %.2f alone, %.2f with its edges at worst\n",
                    theme.name, bareOnFaces, worstOnFaces, worstAt.c_str(),
                    ContrastRatio(theme.focus, theme.background), worstOnBackground);
    }
}
