// Open and Save, and the file named on the command line, as the user meets them on every platform;
// file_commands_posix_test.cpp holds what only POSIX systems have.
#include <wx/filefn.h>

#include <gtest/gtest.h>

#ifndef __WINDOWS__
#include <sys/stat.h>
#endif

#include <optional>
#include <string>
#include <vector>

#include "tests/editor/file_commands_fixture.h"
#include "tests/support/dialogs.h"
#ifndef __WINDOWS__
#include "tests/support/odd_files.h"
#endif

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

// A directory entry as far as a refused save may touch it: which file, and of what kind.
struct FileEntry
{
    unsigned long long id;
    unsigned mode;

    bool operator==(const FileEntry& other) const { return id == other.id && mode == other.mode; }
};

// The entry at `path` itself, not what a link names; none where there is nothing.
std::optional<FileEntry> EntryAt(const wxString& path)
{
#ifdef __WINDOWS__
    if (!wxFileName::Exists(path, wxFILE_EXISTS_ANY))
        return std::nullopt;
    return FileEntry{0, 0};
#else
    struct stat entry
    {
    };
    if (lstat(path.fn_str(), &entry) != 0)
        return std::nullopt;
    return FileEntry{entry.st_ino, entry.st_mode};
#endif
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
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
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
    m_frame = OpenMainWindow();
    const wxString valid = m_folder.Path("valid.txt");
    WriteBytes(valid, HeightText(OTHER));
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, valid));
    ASSERT_EQ(GridOf(m_frame), OTHER);
#ifndef __WINDOWS__
    const wxString fifo = m_folder.Path("fifo");
    ASSERT_TRUE(MakeFifo(fifo));
    FifoReaderWatch fifoReaders(fifo);
#endif

    struct Case
    {
        const char* name;
        std::optional<std::string> bytes; // written to a file of the case's name; else `path`
        wxString path;
        const char* message;
        // Where given, loaded without the dialog, which reads files of its own, and the bytes
        // read counted; else through Open.
        std::optional<unsigned long long> mostRead;
    };
    const std::vector<Case> cases{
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
#ifndef __WINDOWS__
        {"a FIFO", std::nullopt, fifo, READ_ERROR, READ_BOUND},
        // A regular file whose reading fails even for root: its first page is never mapped.
        {"a read error", std::nullopt, "/proc/self/mem", READ_ERROR, READ_BOUND},
#endif
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = c.bytes ? m_folder.Path(wxString(c.name) + ".txt") : c.path;
        if (c.bytes)
            WriteBytes(path, *c.bytes);
        const Seen before = Look();
        LogCapture log;
        if (c.mostRead)
        {
#ifndef __WINDOWS__
            const unsigned long long read = BytesReadByThisThread();
#endif
            wxTEST_DIALOG(m_frame->LoadHeights(path), ExpectErrorBox(Message(c.message, path)));
#ifndef __WINDOWS__
            EXPECT_LE(BytesReadByThisThread() - read, *c.mostRead) << "bytes read to refuse it";
#endif
        }
        else
        {
            wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                          ExpectFileDialog("Open Height File", OPEN_STYLE, path),
                          ExpectErrorBox(Message(c.message, path)));
        }
        ExpectUnchanged(before);
        EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
    }
    EXPECT_EQ(GridOf(m_frame), OTHER);
#ifndef __WINDOWS__
    EXPECT_FALSE(fifoReaders.Opened())
        << "the load opened the FIFO, which blocks until a writer comes";
#endif
}

TEST_F(FileCommands, StartUpLoadsOnlyARegularFileNamedFirst)
{
    const wxString valid = m_folder.Path("valid.txt");
    const wxString invalid = m_folder.Path("invalid.txt");
    const wxString fifo = m_folder.Path("fifo");
    // Bytes that are not UTF-8, as file names may hold: the toolkit drops such an argument.
    const wxString notUtf8 = m_folder.Path(wxString("\xFF\xFE-other.txt", *wxConvFileName));
    WriteBytes(valid, HeightText(MIXED_GRID));
    WriteBytes(invalid, GridTextWith(2, "20"));
    WriteBytes(notUtf8, HeightText(OTHER));
#ifndef __WINDOWS__
    ASSERT_TRUE(MakeFifo(fifo));
#endif
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("cwd")));
    WriteBytes(m_folder.Path("cwd/-h"), HeightText(MIXED_GRID));
    WriteBytes(m_folder.Path("cwd/--help"), "not heights\n");

    const wxString oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_folder.Path("cwd")));

    struct Case
    {
        const char* name;
        std::vector<wxString> arguments;
        HeightGrid grid;
        std::optional<wxString> box;
    };
    const std::vector<Case> cases{
        {"no argument", {}, Filled(9), {}},
        {"a missing path", {m_folder.Path("missing.txt")}, Filled(9), {}},
        {"a folder", {m_folder.Path("cwd")}, Filled(9), {}},
#ifndef __WINDOWS__
        {"a FIFO", {fifo}, Filled(9), {}},
#endif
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        if (c.box)
        {
            wxTEST_DIALOG(m_frame = OpenMainWindow(c.arguments), ExpectErrorBox(*c.box, true));
        }
        else
        {
            m_frame = OpenMainWindow(c.arguments); // any box here fails the test
        }
        EXPECT_EQ(GridOf(m_frame), c.grid);
        EXPECT_EQ(SlidersOf(m_frame), c.grid);
        EXPECT_GT(m_frame->GetViewer()->GetFramesDrawn(), 0u);
        EXPECT_EQ(log.Shown(), "");
        CloseWindow(m_frame);
        m_frame = nullptr;
    }
    EXPECT_TRUE(wxSetWorkingDirectory(oldCwd));
}

TEST_F(FileCommands, SaveWritesTheGridAndOpenReadsItBack)
{
    m_frame = OpenMainWindow();
    const wxString nines = m_folder.Path("nines.txt");
    wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, nines));
    EXPECT_EQ(ReadBytes(nines), HeightText(Filled(9)));
    EXPECT_EQ(ReadBytes(nines).size(), 75u);

    const wxString path = m_folder.Path("grid.txt");
    SetGrid(m_frame, MIXED_GRID);
    const Seen before = Look();
    wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, path));
    ExpectUnchanged(before);
    EXPECT_EQ(ReadBytes(path), HeightText(MIXED_GRID));

    Command(m_frame, ID_MIN_HEIGHTS);
    ASSERT_EQ(GridOf(m_frame), Filled(0));
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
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
    wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, path));
    EXPECT_EQ(ReadBytes(path), HeightText(OTHER));
    EXPECT_EQ(m_folder.Names(), std::vector<wxString>{"grid.txt"});
}

TEST_F(FileCommands, CancellingEitherDialogChangesNothing)
{
    m_frame = OpenMainWindow();
    SetGrid(m_frame, OTHER);
    const Seen before = Look();
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, ""));
    wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, ""));
    ExpectUnchanged(before);
    EXPECT_TRUE(m_folder.Names().empty());
}

// Every target the save refuses, each with "Error opening %s for writing.", and nothing changed,
// neither the entry nor the folder nor what the window shows.
TEST_F(FileCommands, SaveRefusesWhatItCannotOrMustNotReplace)
{
    m_frame = OpenMainWindow();
    SetGrid(m_frame, OTHER);
    const wxString missing = m_folder.Path("missing/grid.txt");
#ifndef __WINDOWS__
    const wxString fifo = m_folder.Path("fifo");
    const wxString socketPath = m_folder.Path("socket");
    const wxString dangling = m_folder.Path("dangling.txt");
    ASSERT_TRUE(MakeFifo(fifo));
    const BoundSocket listener(socketPath);
    ASSERT_TRUE(listener.IsBound());
    ASSERT_TRUE(MakeLink("missing/grid.txt", dangling));
#endif
    const std::vector<wxString> names = m_folder.Names();

    struct Case
    {
        const char* name;
        wxString target;
        bool throughSave; // else as Save would, since its dialog cannot name a missing folder
    };
    const std::vector<Case> cases{
        {"a missing folder", missing, false},
#ifndef __WINDOWS__
        {"a FIFO", fifo, true},
        {"a socket", socketPath, true},
        {"a link to a missing folder", dangling, true},
#endif
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<FileEntry> before = EntryAt(c.target);
        const Seen seen = Look();
        LogCapture log;
        if (c.throughSave)
        {
            wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                          ExpectFileDialog("Save Height File", SAVE_STYLE, c.target),
                          ExpectErrorBox(Message(CREATE_ERROR, c.target)));
        }
        else
        {
            wxTEST_DIALOG(m_frame->SaveHeights(c.target),
                          ExpectErrorBox(Message(CREATE_ERROR, c.target)));
        }
        EXPECT_EQ(EntryAt(c.target), before) << "the same entry, or still none";
        EXPECT_EQ(m_folder.Names(), names);
        ExpectUnchanged(seen);
        EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
    }
}
