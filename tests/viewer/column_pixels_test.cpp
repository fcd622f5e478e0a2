// What the columns look like: pixels of the main window's view, read back through GL.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/main_window_test.h"

namespace
{
constexpr double PI = 3.14159265358979323846;

struct ScenePoint
{
    double x, y, z;
};

// Where a scene point lands in the window, worked out independently of GL: spin about z, tilt
// about x, 40 units in front of the eye, a 45-degree perspective over the client area.
wxPoint ProjectToWindow(ScenePoint p, double rotX, double rotZ, const wxSize& client)
{
    const double z = rotZ * PI / 180.0;
    const double spunX = p.x * std::cos(z) - p.y * std::sin(z);
    const double spunY = p.x * std::sin(z) + p.y * std::cos(z);
    const double x = rotX * PI / 180.0;
    const double tiltedY = spunY * std::cos(x) - p.z * std::sin(x);
    const double tiltedZ = spunY * std::sin(x) + p.z * std::cos(x);
    const double depth = 40.0 - tiltedZ;
    const double f = 1.0 / std::tan(22.5 * PI / 180.0);
    const double halfHeight = client.y / 2.0;
    // The aspect ratio cancels: horizontal and vertical pixels come out the same size.
    const double windowX = client.x / 2.0 + f * spunX / depth * halfHeight;
    const double windowY = halfHeight - f * tiltedY / depth * halfHeight;
    return {static_cast<int>(std::floor(windowX)), static_cast<int>(std::floor(windowY))};
}

// A cell's corner at the grid's base, in scene units: 4 units a cell, the grid centred on the
// origin, column 0 at the left and row 0 at the top; bases at z = -10.
ScenePoint CellCorner(int row, int column)
{
    return {column * 4.0 - 10.0, (4 - row) * 4.0 - 10.0, -10.0};
}

// The middle of a cell's top face: a height of h stands h + 1 units tall.
ScenePoint TopCentre(int row, int column, int height)
{
    const ScenePoint corner = CellCorner(row, column);
    return {corner.x + 2.0, corner.y + 2.0, corner.z + height + 1.0};
}

// The middle of the side facing row 4 (the front from the side), halfway up a column of height 9.
ScenePoint FrontCentre(int row, int column)
{
    const ScenePoint corner = CellCorner(row, column);
    return {corner.x + 2.0, corner.y + 0.1, corner.z + 5.0};
}

int CountPixels(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += PixelIs(image, x, y, colour) ? 1 : 0;
    return count;
}

class ColumnPixels : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        m_client = m_viewer->GetClientSize();
        ASSERT_EQ(m_viewer->GetContentScaleFactor(), 1.0) << "pixels here are logical pixels";
    }

    wxPoint Project(const ScenePoint& p) const
    {
        return ProjectToWindow(p, m_viewer->GetRotX(), m_viewer->GetRotZ(), m_client);
    }

    wxSize m_client;
};

// Walks the pixels from one point to another, both included.
std::vector<wxColour> PixelsAlong(const wxImage& image, wxPoint from, wxPoint to)
{
    std::vector<wxColour> pixels;
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i <= steps; ++i)
    {
        const int x = from.x + (to.x - from.x) * i / steps;
        const int y = from.y + (to.y - from.y) * i / steps;
        pixels.emplace_back(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    return pixels;
}

bool Near(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) <= 1 && std::abs(a.Green() - b.Green()) <= 1 &&
           std::abs(a.Blue() - b.Blue()) <= 1;
}

std::string Describe(const std::vector<wxColour>& pixels)
{
    std::string text;
    for (const wxColour& c : pixels)
        text += " " + c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
    return text;
}

// From the top of the column nearer the middle towards the next one out: the inner top ends at
// its black outline and never shows again; then only the outer column (its inner side and its
// top), outline, or background.
::testing::AssertionResult OutlinedGap(const std::vector<wxColour>& pixels, const wxColour& inner,
                                       const std::vector<wxColour>& allowed)
{
    const wxColour black(0, 0, 0);
    std::size_t i = 0;
    while (i < pixels.size() && Near(pixels[i], inner))
        ++i;
    if (i == 0 || i == pixels.size() || !Near(pixels[i], black))
        return ::testing::AssertionFailure()
               << "the inner top does not end at a black outline:" << Describe(pixels);
    for (; i < pixels.size(); ++i)
    {
        const bool ok = Near(pixels[i], black) ||
                        std::any_of(allowed.begin(), allowed.end(),
                                    [&](const wxColour& c) { return Near(pixels[i], c); });
        if (!ok)
            return ::testing::AssertionFailure()
                   << "pixel " << i
                   << " is not outline, outer column or background:" << Describe(pixels);
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(ColumnPixels, FromAboveEachTopShowsItsFaceColourRowMajorWithOutlinedGaps)
{
    m_viewer->SetMidHeights();
    const wxImage shown = CaptureView(m_viewer);
    const wxColour background = m_viewer->GetBackgroundColour();

    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const wxPoint centre = Project(TopCentre(row, column, 9));
            EXPECT_TRUE(PixelIs(shown, centre.x, centre.y, FaceColour(row, column)))
                << "cell " << row << "," << column << " at " << centre.x << "," << centre.y;
        }

    // Neighbours in a row and in a column; the middle column and row are the innermost.
    const auto distance = [](int index) { return std::abs(index - 2); };
    for (int a = 0; a < GRID_SIZE; ++a)
        for (int b = 0; b + 1 < GRID_SIZE; ++b)
        {
            const int innerB = distance(b) < distance(b + 1) ? b : b + 1;
            const int outerB = innerB == b ? b + 1 : b;
            // Along row a, between columns b and b + 1; then along column a, rows b and b + 1.
            const std::array<std::pair<wxPoint, wxPoint>, 2> cells{
                {{{a, innerB}, {a, outerB}}, {{innerB, a}, {outerB, a}}}};
            for (const auto& [inner, outer] : cells)
            {
                const auto pixels = PixelsAlong(shown, Project(TopCentre(inner.x, inner.y, 9)),
                                                Project(TopCentre(outer.x, outer.y, 9)));
                EXPECT_TRUE(OutlinedGap(pixels, FaceColour(inner.x, inner.y),
                                        {FaceColour(outer.x, outer.y), background}))
                    << "from " << inner.x << "," << inner.y << " to " << outer.x << "," << outer.y;
            }
        }

    // Beyond the grid's edge there is only background.
    const wxPoint rightEdge(m_client.x - 1, Project(TopCentre(2, 4, 9)).y);
    EXPECT_TRUE(OutlinedGap(PixelsAlong(shown, Project(TopCentre(2, 4, 9)), rightEdge),
                            FaceColour(2, 4), {background}));
    EXPECT_TRUE(PixelIs(shown, rightEdge.x, rightEdge.y, background));
}

TEST_F(ColumnPixels, TallerColumnCoversMorePixels)
{
    const wxColour middle = FaceColour(2, 2);
    std::vector<int> covered;
    for (const unsigned char height : {0, 19, 25})
    {
        m_viewer->SetHeight(2, 2, height);
        m_viewer->Render();
        covered.push_back(CountPixels(CaptureView(m_viewer), middle));
    }
    EXPECT_GT(covered[0], 0) << "a height of 0 is still a visible slab";
    // Tops at 49 and 30 units from the eye: the nearer one is (49/30)^2, about 2.7, times larger.
    EXPECT_GT(covered[1], 2 * covered[0]);
    EXPECT_GT(covered[2], covered[1]) << "heights above 19 are not clamped";
}

TEST_F(ColumnPixels, FromTheSideColumnsStandUprightWithRowFourNearest)
{
    const wxPoint start(m_client.x / 2, m_client.y - 10);
    SendMouse(m_viewer, wxEVT_LEFT_DOWN, start, true);
    SendMouse(m_viewer, wxEVT_MOTION, start - wxPoint(0, 200), true);
    SendMouse(m_viewer, wxEVT_LEFT_UP, start - wxPoint(0, 200), false);
    ASSERT_EQ(m_viewer->GetRotX(), -90.0f);
    ASSERT_EQ(m_viewer->GetRotZ(), 0.0f);
    const wxImage shown = CaptureView(m_viewer);
    const wxColour background = m_viewer->GetBackgroundColour();

    // The middle of each front face of row 4, halfway up the column.
    for (int column = 0; column < GRID_SIZE; ++column)
    {
        const wxPoint at = Project(FrontCentre(4, column));
        EXPECT_TRUE(PixelIs(shown, at.x, at.y, FaceColour(4, column)))
            << "column " << column << " at " << at.x << "," << at.y;
    }

    // The tops are at eye level, so nothing stands above the middle of the view.
    for (int y = 0; y < m_client.y / 2 - 2; ++y)
        for (int x = 0; x < m_client.x; ++x)
            ASSERT_TRUE(PixelIs(shown, x, y, background)) << "pixel " << x << "," << y;

    // Where the rows behind would show, row 4 stands in front of them.
    const auto isRowFour = [&](const wxImage& image, const wxPoint& at)
    {
        for (int column = 0; column < GRID_SIZE; ++column)
            if (PixelIs(image, at.x, at.y, FaceColour(4, column)))
                return true;
        return false;
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const wxPoint at = Project(FrontCentre(row, column));
            EXPECT_TRUE(isRowFour(shown, at)) << "cell " << row << "," << column;
        }

    // With row 4 lowered the rows behind show above it, and row 4 still reaches lowest.
    for (int column = 0; column < GRID_SIZE; ++column)
        m_viewer->SetHeight(4, column, 0);
    m_viewer->Render();
    const wxImage lowered = CaptureView(m_viewer);
    std::array<int, CELL_COUNT> lowest{};
    lowest.fill(-1);
    for (int y = 0; y < m_client.y; ++y)
        for (int x = 0; x < m_client.x; ++x)
            for (int cell = 0; cell < CELL_COUNT; ++cell)
                if (PixelIs(lowered, x, y, FaceColour(cell / GRID_SIZE, cell % GRID_SIZE)))
                    lowest[cell] = y;
    const int rowsBehind =
        *std::max_element(lowest.begin(), lowest.begin() + std::ptrdiff_t{4} * GRID_SIZE);
    EXPECT_GE(rowsBehind, 0) << "the rows behind show above the lowered front row";
    for (int column = 0; column < GRID_SIZE; ++column)
        EXPECT_GT(lowest[4 * GRID_SIZE + column], rowsBehind) << "column " << column;
}
