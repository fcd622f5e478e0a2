// tevun-export run as its own process, as a user runs it, against the editor's own output.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/strconv.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "editor/export_formats.h"
#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/cli/picture_fixtures.h"
#include "tests/support/export_program.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/images.h"
#include "tests/support/odd_files.h"

namespace
{
constexpr const HeightGrid& GRID = MIXED_GRID;

// Files named by bytes that need not be UTF-8, as the system holds them.
void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Reports a file that could not be opened here, with its path, and not later as an odd failure
    // of the program under test.
    EXPECT_TRUE(file.good()) << path;
}

std::string ReadRaw(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A text no export writes, so that a missing file is told apart from an empty one in the
    // failure message.
    if (!file)
        return "<missing>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A name as the editor's error box shows it: converted as GTK hands names to the toolkit.
std::string AsTheEditorShowsIt(const std::string& bytes)
{
    static const wxConvBrokenFileNames names("UTF-8");
    // The converted name goes back out as UTF-8, the form in which it is compared with the
    // program's standard error.
    return {wxString(bytes.c_str(), names).utf8_str()};
}

class ExportProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteBytes(Path("grid.txt"), HeightText(GRID)); }
    // Names as bytes, which need not be UTF-8.
    std::string Path(const std::string& name) const
    {
        // The name is appended to a std::string and never passes through wxString, which would
        // have to decode its bytes.
        return m_folder.Path("").ToStdString() + name;
    }

    // GoogleTest makes a new fixture object for each test, so no test sees another's files.
    TempFolder m_folder;
};
} // namespace

TEST_F(ExportProgramTest, MeshesAreTheEditorsBytes)
{
    // The expected bytes are made in this process by the editor's own builder and formatters, then
    // compared with what the other process wrote.
    const SolidMesh mesh = BuildSolid(GRID);
    ASSERT_EQ(Export(m_folder, {Path("grid.txt"), Path("out.stl")}).status, 0);
    EXPECT_EQ(ReadBytes(Path("out.stl")), FormatStl(mesh));

    const Outcome obj = Export(m_folder, {Path("grid.txt"), Path("my design.OBJ")});
    ASSERT_EQ(obj.status, 0) << obj.err;
    // The blank in the name becomes an underscore, both in the reference inside the OBJ and in the
    // material file's name on disk. The OBJ itself keeps its blank and its capitals.
    EXPECT_EQ(ReadBytes(Path("my design.OBJ")), FormatObj(mesh, "my_design.mtl"));
    EXPECT_EQ(ReadBytes(Path("my_design.mtl")), FormatMtl());
    EXPECT_TRUE(obj.out.empty() && obj.err.empty());
}

TEST_F(ExportProgramTest, NamesThatAreNotUtf8AreUsedByteForByte)
{
    // One byte, E9, where the UTF-8 name below has two, C3 A9: the same word to a reader, but two
    // different files to the system.
    const std::string latin1 = Path("caf\xE9"); // "café" in Latin-1
    const std::string utf8 = Path("caf\xC3\xA9");
    const std::string heights = Path("in\xFF.txt");
    const std::string theirs = "another file of that name in UTF-8";
    WriteRaw(heights, HeightText(GRID));
    // Placed where an export that turned the Latin-1 name into UTF-8 would write, so that such a
    // mistake shows as lost content.
    WriteRaw(utf8 + ".stl", theirs);
    const SolidMesh mesh = BuildSolid(GRID);

    const Outcome stl = Export(m_folder, {heights, latin1 + ".stl"});
    EXPECT_EQ(stl.status, 0) << stl.err;
    EXPECT_EQ(ReadRaw((latin1 + ".stl")), FormatStl(mesh));
    EXPECT_EQ(ReadRaw((utf8 + ".stl")), theirs);

    const Outcome obj = Export(m_folder, {heights, latin1 + ".obj"});
    EXPECT_EQ(obj.status, 0) << obj.err;
    EXPECT_EQ(ReadRaw((latin1 + ".obj")), FormatObj(mesh, "caf\xE9.mtl"))
        << "the material file named as the system names it";
    EXPECT_EQ(ReadRaw((latin1 + ".mtl")), FormatMtl());

    // The name in a message as the editor's error box shows it.
    const std::string missing = Path("gro\xDF.txt");
    // The heights file is absent on purpose: its name holds the byte DF, which is not valid UTF-8
    // there, and has to appear in the message.
    const Outcome failed = Export(m_folder, {missing, latin1 + ".stl"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "tevun-export: Error opening " + AsTheEditorShowsIt(missing) + " for reading.\n");
}

TEST_F(ExportProgramTest, ObjThroughALinkHasItsMaterialsBesideTheFileItNames)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("here")));
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("other")));
    // The target is relative to the link's own folder, and real.obj does not exist yet, so the
    // export has to create it through the link.
    ASSERT_TRUE(MakeLink("../other/real.obj", m_folder.Path("here/link.obj")));
    const Outcome obj = Export(m_folder, {Path("grid.txt"), Path("here/link.obj")});
    ASSERT_EQ(obj.status, 0) << obj.err;
    EXPECT_EQ(ReadBytes(m_folder.Path("other/real.obj")), FormatObj(BuildSolid(GRID), "real.mtl"));
    EXPECT_EQ(ReadBytes(m_folder.Path("other/real.mtl")), FormatMtl());
    // Still a link: a save that renamed a new file over the link's own name would have replaced
    // it.
    EXPECT_EQ(LinkTarget(m_folder.Path("here/link.obj")), "../other/real.obj");
    wxArrayString here;
    // Hidden files are counted too, so a leftover temporary with a dot name would show, as would a
    // material file put beside the link.
    wxDir::GetAllFiles(m_folder.Path("here"), &here, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(here.size(), 1U) << "the link alone";
}

TEST_F(ExportProgramTest, ALineBreakInTheNameStaysOutOfTheObj)
{
    // A line break copied into the OBJ would end the line that names the material file. It becomes
    // an underscore like the blank, giving two_lines_model.mtl, while the OBJ keeps its name as
    // given.
    const Outcome obj = Export(m_folder, {Path("grid.txt"), Path("two\nlines model.obj")});
    ASSERT_EQ(obj.status, 0) << obj.err;
    EXPECT_EQ(ReadBytes(m_folder.Path("two\nlines model.obj")),
              FormatObj(BuildSolid(GRID), "two_lines_model.mtl"));
    EXPECT_EQ(ReadBytes(m_folder.Path("two_lines_model.mtl")), FormatMtl());
}

TEST_F(ExportProgramTest, EveryNameEndingInAnExtensionIsTakenInAnyCase)
{
    const SolidMesh mesh = BuildSolid(GRID);
    // Three of the names are nothing but an extension. For .OBJ the part before it is empty, so
    // its material file is called just .mtl.
    for (const char* name : {".png", "view.PnG", ".stl", "part.Stl", ".OBJ"})
    {
        SCOPED_TRACE(name);
        // A folder for each name, so that the count at the end sees this export's files alone.
        const TempFolder folder;
        const std::string path = folder.Path(name).ToStdString();
        // The size matters only to pictures, but a mesh export must accept it as well.
        const Outcome outcome = Export(m_folder, {Path("grid.txt"), path, "--size", "8x8"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::string bytes = ReadBytes(path);
        switch (ExportTypeOf(name))
        {
        case ExportType::Png:
            EXPECT_EQ(ReadPng(path).GetSize(), wxSize(8, 8));
            break;
        case ExportType::Stl:
            EXPECT_EQ(bytes, FormatStl(mesh));
            break;
        default:
            EXPECT_EQ(bytes, FormatObj(mesh, ".mtl"));
            EXPECT_EQ(ReadBytes(folder.Path(".mtl")), FormatMtl());
            break;
        }
        // An OBJ brings its material file, the other types stand alone; a further file would be a
        // leftover.
        EXPECT_EQ(folder.Names().size(), ExportTypeOf(name) == ExportType::Obj ? 2U : 1U);
    }
}

TEST_F(ExportProgramTest, ObjThatCannotBeWrittenLeavesNoNewMaterialFile)
{
    // A folder of the output's name makes opening it fail for any user, root included, which file
    // permissions would not.
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("part.obj")));
    const std::string error = "tevun-export: Error opening " + Path("part.obj") + " for writing.\n";
    const Outcome fresh = Export(m_folder, {Path("grid.txt"), Path("part.obj")});
    EXPECT_EQ(fresh.status, 1);
    EXPECT_EQ(fresh.err, error);
    // The material file comes before the OBJ, so a new one has to be gone again once the OBJ
    // fails.
    EXPECT_FALSE(wxFileExists(m_folder.Path("part.mtl")));

    // One that was there is replaced all the same, before the OBJ fails.
    WriteBytes(m_folder.Path("part.mtl"), "old materials");
    const Outcome replacing = Export(m_folder, {Path("grid.txt"), Path("part.obj")});
    EXPECT_EQ(replacing.status, 1);
    EXPECT_EQ(replacing.err, error);
    EXPECT_EQ(ReadBytes(m_folder.Path("part.mtl")), FormatMtl());

    // A disk that is full once the material file is written.
    const TempFolder full;
    // Just enough for the material text. The longer OBJ text runs into the limit, so the message
    // speaks of writing, not of opening.
    const FileSizeLimit limit(FormatMtl().size());
    const std::string obj = full.Path("part.obj").ToStdString();
    const Outcome failed = Export(m_folder, {Path("grid.txt"), obj});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "tevun-export: Error writing " + obj + ".\n");
    // Neither the new material file, nor part of an OBJ, nor a temporary may stay behind.
    EXPECT_EQ(full.Names(), std::vector<wxString>{});
}

TEST_F(ExportProgramTest, EndingSignalDuringTheSaveWaitsUntilTheFileIsWhole)
{
    // A preloaded library sends the signal as the save renames its temporary into place.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Options in this variable are separated by colons. The caller's own are kept in front: "a=1"
    // becomes "a=1:verify_asan_link_order=0", and an unset variable gives the last option alone.
    const std::string asan =
        "ASAN_OPTIONS=" + (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") +
        "verify_asan_link_order=0"; // it comes before the sanitizer's
    const std::string stl = FormatStl(BuildSolid(GRID));
    // The default action of each of these is to end the process.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        const TempFolder out;
        const wxString path = out.Path("part.stl");
        // Old content under the same name shows whether the save replaced the file or was cut off
        // before it.
        WriteBytes(path, "the old part");
        // The library's path is a macro joined to the literal before it, so it must itself be a
        // string literal.
        const Outcome outcome = Export(m_folder, {Path("grid.txt"), path.ToStdString()},
                                       {"LD_PRELOAD=" TEVUN_SIGNAL_AT_RENAME_LIBRARY,
                                        "TEVUN_SIGNAL_AT_RENAME=" + std::to_string(signal), asan});
        // The process must still die of the signal after the save, not swallow it and exit
        // normally.
        EXPECT_EQ(outcome.signal, signal) << "ended by the signal, as by default";
        EXPECT_EQ(ReadBytes(path), stl) << "once the save was over";
        EXPECT_EQ(out.Names(), std::vector<wxString>{"part.stl"}) << "no temporary left";
    }
}

TEST_F(ExportProgramTest, FailuresSayOneLineAsTheEditorsBoxes)
{
    // Two heights where a height file has 25 lines.
    WriteBytes(Path("bad.txt"), "1\r\n2\r\n");
    // Status 1 is an export that failed, 2 a command line that was refused. Nothing can be created
    // in /proc, even by root, so those rows fail on opening; for /proc/a.obj the message names
    // a.mtl because the material file is written first. "a.png." is refused since it ends in a
    // dot.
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
        {{Path("grid.txt"), Path("a.png.")},
         2,
         "tevun-export: OUTPUT must end in .png, .stl or .obj\n"},
        // Angles a float cannot hold, which would draw nothing.
        {{Path("grid.txt"), Path("a.png"), "--spin", "1e300"},
         2,
         "tevun-export: bad value for --spin: 1e300\n"},
        {{Path("grid.txt"), Path("a.png"), "--spin", "-1e300"},
         2,
         "tevun-export: bad value for --spin: -1e300\n"},
        {{Path("grid.txt"), Path("a.png"), "--spin", "inf"},
         2,
         "tevun-export: bad value for --spin: inf\n"},
        {{Path("grid.txt"), Path("a.png"), "--tilt", "nan"},
         2,
         "tevun-export: bad value for --tilt: nan\n"},
        {{Path("grid.txt"), Path("a.png"), "--tilt", "1e300"},
         2,
         "tevun-export: bad value for --tilt: 1e300\n"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Export(m_folder, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        // A failed export says its one line and no more; a refused command line has the usage text
        // after it. The two comparisons below leave room for nothing else.
        if (c.status == 1)
            EXPECT_EQ(outcome.err, c.message);
        else
        {
            EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message);
            EXPECT_EQ(outcome.err.substr(c.message.size()), USAGE);
        }
        EXPECT_TRUE(outcome.out.empty());
    }
    // The refused angles named a.png and the invalid heights file was to become a.obj: neither may
    // leave a file.
    EXPECT_FALSE(wxFileExists(Path("a.png")));
    EXPECT_FALSE(wxFileExists(Path("a.obj")));

    const Outcome help = Export(m_folder, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, HELP);
    const Outcome version = Export(m_folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // version is left open.
    EXPECT_EQ(version.out.rfind("tevun-export 1.", 0), 0U) << version.out;
}

TEST_F(ExportProgramTest, TransparentAndColouredBackgrounds)
{
    // Both pictures have the same heights, size and pose and differ only in background, so their
    // pixels can be compared one to one.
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
    // A picture with a solid background carries no alpha channel at all, not one filled with 255.
    EXPECT_FALSE(red.HasAlpha());
    EXPECT_EQ(none.GetAlpha(0, 0), 0) << "a corner shows no column";
    EXPECT_EQ(none.GetAlpha(32, 24), 255) << "the middle does";
    EXPECT_TRUE(PixelIs(red, 0, 0, wxColour(255, 0, 0), 0));
    // Where a column covers the background, its colour must be the same in both pictures. The
    // transparent one is the reference, as no background colour could have leaked into it.
    EXPECT_TRUE(PixelIs(red, 32, 24,
                        wxColour(none.GetRed(32, 24), none.GetGreen(32, 24), none.GetBlue(32, 24)),
                        0));
}

TEST_F(ExportProgramTest, PicturesAreTheCheckedInOnes)
{
    for (const PictureFixture& fixture : PICTURE_FIXTURES)
    {
        SCOPED_TRACE(fixture.file);
        // The heights come from the checked-in file, not from this fixture's grid.txt, since the
        // stored pictures were drawn from it.
        std::vector<std::string> arguments{PictureFixturePath("heights.txt"), Path(fixture.file)};
        arguments.insert(arguments.end(), fixture.options.begin(), fixture.options.end());
        const Outcome outcome = Export(m_folder, arguments);
        // Stops before the comparison if the export failed, as there would be no picture to read.
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        ExpectSamePicture(ReadPng(Path(fixture.file)), ReadPng(PictureFixturePath(fixture.file)));
    }
}
