// The pointed column against the drawing itself: every column is drawn off-screen in a flat
// colour of its own, through the view's scene code, and the picking arithmetic must name the
// column (or the background) the drawing shows at each pixel, away from the drawn edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/offscreen_picture.h"
#include "tests/support/grids.h"
#include "viewer/picking.h"

namespace
{
constexpr int BACKGROUND = -1;
constexpr int UNKNOWN = -2;

// Distinct 8-bit channels per cell, none of them black, the background's colour.
Rgb CellColour(int cell)
{
    return RgbFromBytes(static_cast<unsigned char>((cell + 1) * 9),
                        static_cast<unsigned char>(255 - cell * 7),
                        static_cast<unsigned char>(40 + cell));
}

int CellOfColour(const unsigned char* rgb)
{
    if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0)
        return BACKGROUND;
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        if (rgb[0] == (cell + 1) * 9 && rgb[1] == 255 - cell * 7 && rgb[2] == 40 + cell)
            return cell;
    return UNKNOWN;
}

struct Pose
{
    const char* name;
    float rotX;
    float rotZ;
};

struct Agreement
{
    long long agreeing = 0;
    long long pixels = 0;
    long long agreeingAwayFromEdges = 0;
    long long awayFromEdges = 0;
};

// The drawing's cells per pixel, and whether each pixel lies within one pixel of a drawn edge:
// any neighbour showing something else. Beyond the picture's border nothing is drawn, so an edge
// just outside it cannot be seen: the border's own pixels count as lying by an edge.
Agreement Compare(const HeightGrid& heights, const Pose& pose, int width, int height,
                  std::string& firstMismatch)
{
    const wxImage picture = DrawOffscreen(
        heights, width, height, pose.rotX, pose.rotZ, SceneColour{0.0f, 0.0f, 0.0f, 1.0f},
        [](int cell) {
            return ColumnLook{CellColour(cell), 1.0f, CellColour(cell)};
        });
    Agreement result;
    if (!picture.IsOk())
        return result;
    std::vector<int> drawn(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = picture.GetData();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = CellOfColour(data + i * 3);
    const auto at = [&](int x, int y)
    { return drawn[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]; };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            bool nearEdge = at(x, y) == UNKNOWN;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || at(nx, ny) != at(x, y))
                        nearEdge = true;
                }
            const std::optional<int> picked =
                CellAtPixel(heights, pose.rotX, pose.rotZ, width, height, x, y);
            const bool agrees = picked.value_or(BACKGROUND) == at(x, y);
            ++result.pixels;
            result.agreeing += agrees ? 1 : 0;
            if (nearEdge)
                continue;
            ++result.awayFromEdges;
            result.agreeingAwayFromEdges += agrees ? 1 : 0;
            if (!agrees && firstMismatch.empty())
                firstMismatch = std::string(pose.name) + " at " + std::to_string(x) + "," +
                                std::to_string(y) + ": drawn " + std::to_string(at(x, y)) +
                                ", picked " + std::to_string(picked.value_or(BACKGROUND));
        }
    return result;
}
} // namespace

TEST(PickingPixelsTest, NamesTheDrawnColumnAwayFromEveryEdge)
{
    const std::vector<Pose> poses{
        {"from above", 0.0f, 0.0f},      {"tilted", -35.0f, 0.0f},
        {"from the side", -90.0f, 0.0f}, {"turned", -55.0f, 37.5f},
        {"turned far", -70.0f, 200.0f},  {"side, turned back", -90.0f, -135.0f},
        {"low, turned", -80.25f, 612.0f}};
    const std::vector<std::pair<const char*, HeightGrid>> grids{
        {"all 0", Filled(0)}, {"all 19", Filled(19)}, {"mixed", MIXED_GRID}};
    const std::vector<std::pair<int, int>> sizes{{400, 300}, {257, 331}};

    Agreement total;
    for (const auto& [gridName, grid] : grids)
        for (const Pose& pose : poses)
            for (const auto& [width, height] : sizes)
            {
                std::string mismatch;
                const Agreement a = Compare(grid, pose, width, height, mismatch);
                const std::string where = std::string(gridName) + ", " + pose.name + ", " +
                                          std::to_string(width) + "x" + std::to_string(height);
                ASSERT_GT(a.pixels, 0) << where << ": nothing was drawn";
                EXPECT_EQ(a.agreeingAwayFromEdges, a.awayFromEdges) << where << ": " << mismatch;
                total.agreeing += a.agreeing;
                total.pixels += a.pixels;
                total.agreeingAwayFromEdges += a.agreeingAwayFromEdges;
                total.awayFromEdges += a.awayFromEdges;
            }
    const double away = 100.0 * static_cast<double>(total.agreeingAwayFromEdges) /
                        static_cast<double>(total.awayFromEdges);
    const double all =
        100.0 * static_cast<double>(total.agreeing) / static_cast<double>(total.pixels);
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "%.4f %% of %lld pixels away from edges, %.4f %% of all %lld pixels", away,
                  total.awayFromEdges, all, total.pixels);
    RecordProperty("agreement", figures);
    std::printf("picking agreement: %s\n", figures);
}
