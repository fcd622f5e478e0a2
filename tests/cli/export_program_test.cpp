// tevun-export run as its own process, as a user runs it, against the editor's own output.
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"

namespace
{
constexpr const HeightGrid& GRID = MIXED_GRID;

std::string Quoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

// Runs tevun-export with no display at all: it must not need one.
Outcome Export(const TempFolder& folder, const std::vector<std::string>& arguments)
{
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + Quoted(TEVUN_EXPORT_PROGRAM);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    const wxString out = folder.Path("stdout");
    const wxString err = folder.Path("stderr");
    command += " >" + Quoted(out.ToStdString()) + " 2>" + Quoted(err.ToStdString());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}

class ExportProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteBytes(Path("grid.txt"), HeightText(GRID)); }
    std::string Path(const char* name) const { return m_folder.Path(name).ToStdString(); }

    TempFolder m_folder;
};
} // namespace

TEST_F(ExportProgramTest, MeshesAreTheEditorsBytes)
{
    const SolidMesh mesh = BuildSolid(GRID);
    ASSERT_EQ(Export(m_folder, {Path("grid.txt"), Path("out.stl")}).status, 0);
    EXPECT_EQ(ReadBytes(Path("out.stl")), FormatStl(mesh));

    const Outcome obj = Export(m_folder, {Path("grid.txt"), Path("my design.OBJ")});
    ASSERT_EQ(obj.status, 0) << obj.err;
    EXPECT_EQ(ReadBytes(Path("my design.OBJ")), FormatObj(mesh, "my_design.mtl"));
    EXPECT_EQ(ReadBytes(Path("my_design.mtl")), FormatMtl());
    EXPECT_TRUE(obj.out.empty() && obj.err.empty());
}

TEST_F(ExportProgramTest, FailuresSayOneLineAsTheEditorsBoxes)
{
    WriteBytes(Path("bad.txt"), "1\r\n2\r\n");
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string message; // the whole of standard error, or its first line for usage
    } cases[] = {
        {{Path("missing.txt"), Path("a.stl")},
         1,
         "tevun-export: Error opening " + Path("missing.txt") + " for reading.\n"},
        {{Path("bad.txt"), Path("a.obj")},
         1,
         "tevun-export: " + Path("bad.txt") + " is not a valid Tevun Height file.\n"},
        {{Path("grid.txt"), "/proc/a.stl"},
         1,
         "tevun-export: Error opening /proc/a.stl for writing.\n"},
        {{Path("grid.txt"), "/proc/a.obj"},
         1,
         "tevun-export: Error opening /proc/a.mtl for writing.\n"},
        {{Path("grid.txt"), "/proc/a.png", "--size", "8x8"},
         1,
         "tevun-export: Error opening /proc/a.png for writing.\n"},
        {{Path("grid.txt")}, 2, "tevun-export: expected HEIGHTS and OUTPUT\n"},
        {{Path("grid.txt"), Path("a.png"), "--tilt", "-5"},
         2,
         "tevun-export: bad value for --tilt: -5\n"},
        {{Path("grid.txt"), Path("a.txt")},
         2,
         "tevun-export: OUTPUT must end in .png, .stl or .obj\n"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Export(m_folder, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        if (c.status == 1)
            EXPECT_EQ(outcome.err, c.message);
        else
        {
            EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message);
            EXPECT_EQ(outcome.err.substr(c.message.size()), USAGE);
        }
        EXPECT_TRUE(outcome.out.empty());
    }
    EXPECT_FALSE(wxFileExists(Path("a.png")));
    EXPECT_FALSE(wxFileExists(Path("a.obj")));

    const Outcome help = Export(m_folder, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, HELP);
    const Outcome version = Export(m_folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tevun-export 1.", 0), 0U) << version.out;
}

TEST_F(ExportProgramTest, TransparentAndColouredBackgrounds)
{
    ASSERT_EQ(Export(m_folder, {Path("grid.txt"), Path("none.png"), "--size", "64x48",
                                "--background", "none"})
                  .status,
              0);
    ASSERT_EQ(Export(m_folder, {Path("grid.txt"), Path("red.png"), "--size", "64x48",
                                "--background", "FF0000"})
                  .status,
              0);
    const wxImage none = ReadPng(Path("none.png"));
    const wxImage red = ReadPng(Path("red.png"));
    ASSERT_TRUE(none.IsOk() && red.IsOk());
    EXPECT_EQ(none.GetSize(), wxSize(64, 48));
    ASSERT_TRUE(none.HasAlpha());
    EXPECT_FALSE(red.HasAlpha());
    EXPECT_EQ(none.GetAlpha(0, 0), 0) << "a corner shows no column";
    EXPECT_EQ(none.GetAlpha(32, 24), 255) << "the middle does";
    EXPECT_TRUE(PixelIs(red, 0, 0, wxColour(255, 0, 0), 0));
    EXPECT_TRUE(PixelIs(red, 32, 24,
                        wxColour(none.GetRed(32, 24), none.GetGreen(32, 24), none.GetBlue(32, 24)),
                        0));
}

// The editor's view and tevun-export, each in its own process, at the same size and pose.
class ExportPictureTest : public MainWindowTest
{
protected:
    TempFolder m_folder;
};

TEST_F(ExportPictureTest, PictureEqualsTheViewPixelForPixel)
{
    // What the editor clears to under the default theme is the constant the program states.
    const wxColour background = m_viewer->GetBackgroundColour();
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
        TurnTo(m_viewer, -pose.tilt, pose.spin);
        ASSERT_EQ(m_viewer->GetRotX(), -pose.tilt);
        ASSERT_EQ(m_viewer->GetRotZ(), pose.spin);
        const wxImage view = CaptureView(m_viewer);
        ASSERT_TRUE(view.IsOk());

        const std::string picture = m_folder.Path("view.png").ToStdString();
        const Outcome outcome = Export(
            m_folder, {heights.ToStdString(), picture, "--size",
                       std::to_string(view.GetWidth()) + "x" + std::to_string(view.GetHeight()),
                       "--tilt", std::to_string(pose.tilt), "--spin", std::to_string(pose.spin)});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const wxImage exported = ReadPng(picture);
        ASSERT_TRUE(exported.IsOk());
        ASSERT_EQ(exported.GetSize(), view.GetSize());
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
