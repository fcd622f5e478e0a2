#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/slider.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/height_file.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"

namespace
{
// Every height from 0 to 19 appears; the first two differ from the initial 9.
constexpr HeightGrid GRID = {0,  7,  14, 1,  8,  15, 2,  9, 16, 3,  10, 17, 4,
                             11, 18, 5,  12, 19, 6,  13, 0, 7,  14, 1,  8};
constexpr HeightGrid OTHER = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                              6,  5,  4,  3,  2,  1,  0,  1,  2,  3,  4, 5};

// The most a refused load may read: the size limit and one read buffer more, however large
// or endless the file.
constexpr unsigned long long READ_BOUND = MAX_HEIGHT_FILE_BYTES + 64ULL * 1024ULL;

constexpr long OPEN_STYLE = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
constexpr long SAVE_STYLE = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

const char* const READ_ERROR = "Error opening %s for reading.";
const char* const NOT_VALID = "%s is not a valid Tevun Height file.";
const char* const CREATE_ERROR = "Error opening %s for writing.";
const char* const WRITE_ERROR = "Error writing %s.";

HeightGrid Filled(unsigned char height)
{
    HeightGrid grid{};
    grid.fill(height);
    return grid;
}

// The text of a height file as the program saves it, spelled out independently of the program.
std::string HeightText(const HeightGrid& grid, const std::string& end = "\r\n")
{
    std::string text;
    for (const unsigned char height : grid)
        text += std::to_string(height) + end;
    return text;
}

// GRID's file with line `index` (from 0) replaced.
std::string GridTextWith(int index, const std::string& line)
{
    std::string text;
    for (int i = 0; i < CELL_COUNT; ++i)
        text += (i == index ? line : std::to_string(GRID[i])) + "\n";
    return text;
}

void SetGrid(wxTevunFrame* frame, const HeightGrid& grid)
{
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            frame->GetViewer()->SetHeight(row, column, grid[CellIndex(row, column)]);
    frame->UpdateSliders();
    frame->GetViewer()->Render();
}

// What a click on a tool delivers to the frame.
void Command(wxTevunFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

wxString Message(const char* format, const wxString& path)
{
    return wxString::Format(format, path);
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(),
                       static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// Each test opens the main window itself, some with arguments; MainWindowTest closes it.
class FileCommands : public MainWindowTest
{
protected:
    void SetUp() override {}

    // Everything the user sees of the grid, for comparing before and after.
    struct Seen
    {
        HeightGrid grid;
        HeightGrid sliders;
        unsigned long frames;
        wxImage view;
    };

    // Taken after a whole paint, so that redraws the toolkit had queued are counted in.
    Seen Look()
    {
        EXPECT_TRUE(WaitForPaintCycle(m_frame));
        return {GridOf(m_frame), SlidersOf(m_frame), m_frame->GetViewer()->GetFramesDrawn(),
                CaptureView(m_frame->GetViewer())};
    }

    void ExpectUnchanged(const Seen& before)
    {
        const Seen now = Look();
        EXPECT_EQ(now.grid, before.grid);
        EXPECT_EQ(now.sliders, before.sliders);
        EXPECT_EQ(now.frames, before.frames) << "the view was not redrawn";
        EXPECT_TRUE(SameImage(now.view, before.view));
    }

    TempFolder m_folder;
};
} // namespace

TEST_F(FileCommands, OpenLoadsTheFileIntoGridSlidersAndView)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("grid.txt");
    WriteBytes(path, HeightText(GRID));
    const Seen before = Look();
    ASSERT_EQ(before.grid, Filled(9));

    LogCapture log;
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, path));

    EXPECT_EQ(GridOf(m_frame), GRID);
    EXPECT_EQ(SlidersOf(m_frame), GRID);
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

TEST_F(FileCommands, RefusedFileAfterAValidOneChangesNothing)
{
    m_frame = OpenMainWindow();
    const wxString valid = m_folder.Path("valid.txt");
    WriteBytes(valid, HeightText(OTHER));
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, valid));
    ASSERT_EQ(GridOf(m_frame), OTHER);

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases{
        // Lines 1 and 2 are valid and differ from what the grid holds: they must not get in.
        {"20 on line 3", GridTextWith(2, "20"), NOT_VALID},
        {"a bad last line", GridTextWith(24, "x"), NOT_VALID},
        {"26 lines", HeightText(GRID, "\n") + "5\n", NOT_VALID},
        {"empty", "", NOT_VALID},
        {"undecodable", "\xEF\xBB\xBF\xFF" + HeightText(GRID), READ_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = m_folder.Path(wxString(c.name) + ".txt");
        WriteBytes(path, c.bytes);
        const Seen before = Look();
        LogCapture log;
        wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                      ExpectFileDialog("Open Height File", OPEN_STYLE, path),
                      ExpectErrorBox(Message(c.message, path)));
        ExpectUnchanged(before);
        EXPECT_EQ(log.Shown(), "");
    }
    EXPECT_EQ(GridOf(m_frame), OTHER);
}

TEST_F(FileCommands, StartUpLoadsOnlyARegularFileNamedFirst)
{
    const wxString valid = m_folder.Path("valid.txt");
    const wxString invalid = m_folder.Path("invalid.txt");
    const wxString fifo = m_folder.Path("fifo");
    WriteBytes(valid, HeightText(GRID));
    WriteBytes(invalid, GridTextWith(2, "20"));
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("cwd")));
    WriteBytes(m_folder.Path("cwd/-h"), HeightText(GRID));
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
        {"a FIFO", {fifo}, Filled(9), {}},
        {"a valid file", {valid}, GRID, {}},
        {"an invalid file", {invalid}, Filled(9), Message(NOT_VALID, invalid)},
        {"valid, then invalid", {valid, invalid}, GRID, {}},
        {"missing, then valid", {m_folder.Path("missing.txt"), valid}, Filled(9), {}},
        {"-h naming a file here", {"-h"}, GRID, {}},
        {"--help naming an invalid file here", {"--help"}, Filled(9), Message(NOT_VALID, "--help")},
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
    SetGrid(m_frame, GRID);
    const Seen before = Look();
    wxTEST_DIALOG(Command(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, path));
    ExpectUnchanged(before);
    EXPECT_EQ(ReadBytes(path), HeightText(GRID));

    Command(m_frame, ID_MIN_HEIGHTS);
    ASSERT_EQ(GridOf(m_frame), Filled(0));
    wxTEST_DIALOG(Command(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, path));
    EXPECT_EQ(GridOf(m_frame), GRID);
    EXPECT_EQ(SlidersOf(m_frame), GRID);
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

TEST_F(FileCommands, SavingIntoAMissingFolderSaysItCannotWrite)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("missing/grid.txt");
    LogCapture log;
    wxTEST_DIALOG(m_frame->SaveHeights(path), ExpectErrorBox(Message(CREATE_ERROR, path)));
    EXPECT_TRUE(m_folder.Names().empty());
    EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
}

TEST_F(FileCommands, FailedWriteKeepsTheOldFileByteForByte)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("grid.txt");
    const std::string old = HeightText(OTHER);
    WriteBytes(path, old);
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    SetGrid(m_frame, GRID);

    LogCapture log;
    const auto saveUnderLimit = [&]
    {
        const FileSizeLimit limit(10); // the grid's file is 75 to 100 bytes
        m_frame->SaveHeights(path);
    };
    wxTEST_DIALOG(saveUnderLimit(), ExpectErrorBox(Message(WRITE_ERROR, path)));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(PermissionBits(path), 0640u);
    EXPECT_EQ(m_folder.Names(), std::vector<wxString>{"grid.txt"}) << "no temporary left";
    EXPECT_EQ(log.Shown(), "");

    // Without the limit the same save goes through, keeping the file's permissions.
    m_frame->SaveHeights(path);
    EXPECT_EQ(ReadBytes(path), HeightText(GRID));
    EXPECT_EQ(PermissionBits(path), 0640u);
}

TEST_F(FileCommands, HugeFileIsRefusedWithoutReadingIt)
{
    m_frame = OpenMainWindow();
    // Valid but for its size: leading zeros pad the first line to 2 MiB.
    const wxString path = m_folder.Path("huge.txt");
    WriteBytes(path, std::string(std::size_t{2} * 1024 * 1024, '0') + HeightText(GRID).substr(1));
    const Seen before = Look();

    LogCapture log;
    const unsigned long long read = BytesReadByThisThread();
    wxTEST_DIALOG(m_frame->LoadHeights(path), ExpectErrorBox(Message(NOT_VALID, path)));
    EXPECT_LE(BytesReadByThisThread() - read, READ_BOUND) << "bytes read to refuse it";
    ExpectUnchanged(before);
    EXPECT_EQ(log.Shown(), "");
}

TEST_F(FileCommands, FileThatCannotBeReadIsReportedOnce)
{
    m_frame = OpenMainWindow();
    const wxString fifo = m_folder.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    // A writer can open a FIFO without blocking only while a reader has it open: should the
    // load open the FIFO, this sees it and lets the load go on instead of waiting for ever.
    std::atomic<bool> done{false};
    std::atomic<bool> opened{false};
    std::thread watcher(
        [&]
        {
            while (!done)
            {
                const int fd = open(fifo.fn_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                {
                    opened = true;
                    close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });

    struct Case
    {
        const char* name;
        wxString path;
    };
    // A regular file whose reading fails even for root: its first page is never mapped.
    const std::vector<Case> cases{{"a FIFO", fifo}, {"a read error", "/proc/self/mem"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Seen before = Look();
        LogCapture log;
        const unsigned long long read = BytesReadByThisThread();
        wxTEST_DIALOG(m_frame->LoadHeights(c.path), ExpectErrorBox(Message(READ_ERROR, c.path)));
        EXPECT_LE(BytesReadByThisThread() - read, READ_BOUND) << "bytes read";
        ExpectUnchanged(before);
        EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
    }
    done = true;
    watcher.join();
    EXPECT_FALSE(opened) << "the load opened the FIFO, which blocks until a writer comes";
}
