// Open and Save, and the file named on the command line, as the user meets them on every platform;
// file_commands_posix_test.cpp holds what only POSIX systems have.
#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/editor/file_commands_fixture.h"

namespace
{
// What a file the size check refuses may cost: reading the count itself, next to nothing of the
// file.
constexpr unsigned long long NEXT_TO_NOTHING = 4096;

// MIXED_GRID's file with line `index` (from 0) replaced.
std::string GridTextWith(int index, const std::string& line)
{
    std::string text;
    for (int i = 0; i < CELL_COUNT; ++i)
        text += (i == index ? line : std::to_string(MIXED_GRID[i])) + "\n";
    return text;
}

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}
} // namespace

TEST_F(FileCommands, OpenLoadsTheFileIntoGridSlidersAndView)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("grid.txt");
    WriteBytes(path, HeightText(MIXED_GRID));
    const Seen before = Look();
    ASSERT_EQ(before.grid, Filled(9));

    LogCapture log;
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, path));

    EXPECT_EQ(GridOf(m_frame), MIXED_GRID);
    EXPECT_EQ(SlidersOf(m_frame), MIXED_GRID);
    // The load only refreshes; the viewer's paint handler then draws the new grid.
    wxTevunViewer* viewer = m_frame->GetViewer();
    ASSERT_TRUE(WaitForNewFrame(viewer, before.frames));
    const wxImage drawn = CaptureView(viewer);
    EXPECT_FALSE(SameImage(drawn, before.view)) << "the view shows the new heights";
#ifdef __WXGTK__
    EXPECT_TRUE(SameImage(CaptureWindow(viewer), drawn)) << "the paint drew the loaded grid";
#endif
    EXPECT_EQ(log.Shown(), "");
}

// Every file the load refuses, after a valid one: the box, no more read than refusing it takes,
// and nothing changed.
TEST_F(FileCommands, RefusedFileAfterAValidOneChangesNothing)
{
    OpenWithAValidFile();
    ExpectRefusedLoads({
        // Lines 1 and 2 are valid and differ from what the grid holds: they must not get in.
        {"20 on line 3", GridTextWith(2, "20"), "", NOT_VALID, {}},
        {"a bad last line", GridTextWith(24, "x"), "", NOT_VALID, {}},
        {"26 lines", HeightText(MIXED_GRID, "\n") + "5\n", "", NOT_VALID, {}},
        {"empty", "", "", NOT_VALID, {}},
        {"a byte-order mark alone", "\xEF\xBB\xBF", "", NOT_VALID, {}},
        // A number stops at a NUL for the toolkit's conversion; the line goes on.
        {"a NUL and junk after every number",
         Repeat(std::string("0\0junk\r\n", 8), CELL_COUNT),
         "",
         NOT_VALID,
         {}},
        {"a NUL and junk after the last number",
         GridTextWith(24, std::string("12\0GARBAGE", 10)),
         "",
         NOT_VALID,
         {}},
        {"undecodable", "\xEF\xBB\xBF\xFF" + HeightText(MIXED_GRID), "", READ_ERROR, {}},
        // Valid but for its size: leading zeros pad the first line to 2 MiB. The size check
        // refuses it before reading.
        {"huge", std::string(std::size_t{2} * 1024 * 1024, '0') + HeightText(MIXED_GRID).substr(1),
         "", NOT_VALID, NEXT_TO_NOTHING},
    });
}

TEST_F(FileCommands, StartUpLoadsOnlyARegularFileNamedFirst)
{
    const wxString valid = m_folder.Path("valid.txt");
    const wxString invalid = m_folder.Path("invalid.txt");
    // Bytes that are not UTF-8, as file names may hold: the toolkit drops such an argument.
    const wxString notUtf8 = m_folder.Path(wxString("\xFF\xFE-other.txt", *wxConvFileName));
    WriteBytes(valid, HeightText(MIXED_GRID));
    WriteBytes(invalid, GridTextWith(2, "20"));
    WriteBytes(notUtf8, HeightText(OTHER));
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("cwd")));
    WriteBytes(m_folder.Path("cwd/-h"), HeightText(MIXED_GRID));
    WriteBytes(m_folder.Path("cwd/--help"), "not heights\n");

    const wxString oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_folder.Path("cwd")));

    ExpectStartUps({
        {"no argument", {}, Filled(9), {}},
        {"a missing path", {m_folder.Path("missing.txt")}, Filled(9), {}},
        {"a folder", {m_folder.Path("cwd")}, Filled(9), {}},
        {"a valid file", {valid}, MIXED_GRID, {}},
        {"an invalid file", {invalid}, Filled(9), Message(NOT_VALID, invalid)},
        {"valid, then invalid", {valid, invalid}, MIXED_GRID, {}},
        {"missing, then valid", {m_folder.Path("missing.txt"), valid}, Filled(9), {}},
        {"a name that is not UTF-8, then valid", {notUtf8, valid}, OTHER, {}},
        {"-h naming a file here", {"-h"}, MIXED_GRID, {}},
        {"-- --help naming an invalid file here",
         {"--", "--help"},
         Filled(9),
         Message(NOT_VALID, "--help")},
        {"-v naming nothing", {"-v"}, Filled(9), {}},
    });
    EXPECT_TRUE(wxSetWorkingDirectory(oldCwd));
}

TEST_F(FileCommands, SaveWritesTheGridAndOpenReadsItBack)
{
    m_frame = OpenMainWindow();
    const wxString nines = m_folder.Path("nines.txt");
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, nines));
    EXPECT_EQ(ReadBytes(nines), HeightText(Filled(9)));
    EXPECT_EQ(ReadBytes(nines).size(), 75u);

    const wxString path = m_folder.Path("grid.txt");
    SetGrid(m_frame, MIXED_GRID);
    const Seen before = Look();
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, path));
    ExpectUnchanged(before);
    EXPECT_EQ(ReadBytes(path), HeightText(MIXED_GRID));

    ToolCommand(m_frame, ID_MIN_HEIGHTS);
    ASSERT_EQ(GridOf(m_frame), Filled(0));
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, path));
    EXPECT_EQ(GridOf(m_frame), MIXED_GRID);
    EXPECT_EQ(SlidersOf(m_frame), MIXED_GRID);
}

TEST_F(FileCommands, SavingOverAFileReplacesItEntirely)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("grid.txt");
    WriteBytes(path, std::string(500, 'x') + "\n");
    SetGrid(m_frame, OTHER);
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, path));
    EXPECT_EQ(ReadBytes(path), HeightText(OTHER));
    EXPECT_EQ(m_folder.Names(), std::vector<wxString>{"grid.txt"});
}

TEST_F(FileCommands, CancellingEitherDialogChangesNothing)
{
    m_frame = OpenMainWindow();
    SetGrid(m_frame, OTHER);
    const Seen before = Look();
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, ""));
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, ""));
    ExpectUnchanged(before);
    EXPECT_TRUE(m_folder.Names().empty());
}

// Every target the save refuses, each with "Error opening %s for writing.", and nothing changed,
// neither the entry nor the folder nor what the window shows.
TEST_F(FileCommands, SaveRefusesWhatItCannotOrMustNotReplace)
{
    m_frame = OpenMainWindow();
    ExpectRefusedSaves({{"a missing folder", m_folder.Path("missing/grid.txt"), false}});
}
