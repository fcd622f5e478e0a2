// The editor's view and tevun-export's picture, each drawn in its own process.
#include <wx/image.h>

#include <gtest/gtest.h>

#include <string>

#include "cli/export_options.h"
#include "tests/support/export_program.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"

namespace
{
constexpr const HeightGrid& GRID = MIXED_GRID;

// The same size and pose in both.
class ExportPictureTest : public MainWindowTest
{
protected:
    // Holds the heights file that both programs read and the picture the export writes.
    TempFolder m_folder;
};
} // namespace

TEST_F(ExportPictureTest, PictureEqualsTheViewPixelForPixel)
{
    // What the editor clears to under the default theme is the constant the program states.
    const wxColour background = m_viewer->GetBackgroundColour();
    // Packs red into bits 16 to 23, green into 8 to 15 and blue into the lowest eight, to compare
    // with the constant as one number.
    EXPECT_EQ(static_cast<unsigned int>(background.Red() << 16 | background.Green() << 8 |
                                        background.Blue()),
              DEFAULT_BACKGROUND)
        << background.GetAsString(wxC2S_HTML_SYNTAX);

    const wxString heights = m_folder.Path("grid.txt");
    WriteBytes(heights, HeightText(GRID));
    m_frame->LoadHeights(heights);
    const struct
    {
        float tilt;
        float spin;
    } poses[] = {{0.0f, 0.0f}, {35.0f, 20.0f}, {90.0f, -75.0f}};
    for (const auto& pose : poses)
    {
        SCOPED_TRACE("tilt " + std::to_string(pose.tilt) + ", spin " + std::to_string(pose.spin));
        // The signs differ: --tilt 35 is an x rotation of -35 in the viewer, while spin is passed
        // unchanged. The checks below make sure the view took the pose exactly before it is
        // captured.
        TurnTo(m_viewer, -pose.tilt, pose.spin);
        ASSERT_EQ(m_viewer->GetRotX(), -pose.tilt);
        ASSERT_EQ(m_viewer->GetRotZ(), pose.spin);
        const wxImage view = CaptureView(m_viewer);
        ASSERT_TRUE(view.IsOk());

        const std::string picture = m_folder.Path("view.png").ToStdString();
        // The size comes from the captured view, since the default 1024 x 1024 need not match the
        // window. std::to_string writes six decimals, enough to give these whole angles exactly.
        const Outcome outcome = Export(
            m_folder, {heights.ToStdString(), picture, "--size",
                       std::to_string(view.GetWidth()) + "x" + std::to_string(view.GetHeight()),
                       "--tilt", std::to_string(pose.tilt), "--spin", std::to_string(pose.spin)});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const wxImage exported = ReadPng(picture);
        ASSERT_TRUE(exported.IsOk());
        // The loop below reads both images at the view's coordinates, so a smaller picture must
        // stop the test here.
        ASSERT_EQ(exported.GetSize(), view.GetSize());
        // Counting gives one failure with a total for each pose, not one for each wrong pixel.
        int differing = 0;
        for (int y = 0; y < view.GetHeight(); ++y)
            for (int x = 0; x < view.GetWidth(); ++x)
                differing +=
                    PixelIs(exported, x, y,
                            wxColour(view.GetRed(x, y), view.GetGreen(x, y), view.GetBlue(x, y)), 0)
                        ? 0
                        : 1;
        EXPECT_EQ(differing, 0) << "of " << view.GetWidth() * view.GetHeight() << " pixels";
    }
}
