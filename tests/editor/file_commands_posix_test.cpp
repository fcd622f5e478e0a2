// Open and Save against what POSIX systems alone have: file size limits and permission bits,
// /proc's files without end and its count of the bytes read, and symbolic links that anyone may
// make. (Windows has none of the first two and makes links only with a privilege.)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/editor/file_commands_fixture.h"
#include "tests/support/dialogs.h"
#include "tests/support/odd_files.h"

TEST_F(FileCommands, FailedWriteKeepsTheOldFileByteForByte)
{
    m_frame = OpenMainWindow();
    const wxString path = m_folder.Path("grid.txt");
    const std::string old = HeightText(OTHER);
    WriteBytes(path, old);
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    SetGrid(m_frame, MIXED_GRID);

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
    EXPECT_EQ(ReadBytes(path), HeightText(MIXED_GRID));
    EXPECT_EQ(PermissionBits(path), 0640u);
}

TEST_F(FileCommands, FilesWithoutEndAreRefusedInLittleMemory)
{
    // Regular files that report size 0: this one yields gigabytes, without end for practical
    // purposes. The other is empty until it is opened and then grows to 64 MiB.
    const wxString pagemap = "/proc/self/pagemap";
    const wxString growing = m_folder.Path("growing.txt");
    constexpr off_t GROWN = off_t{64} * 1024 * 1024;
    constexpr long long MEMORY_LIMIT = 20LL * 1024 * 1024;
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed blocks in quarantine and maps shadow memory for every new
    // window: the peak says nothing about the reader there. The bytes read still do.
    constexpr bool MEASURES_MEMORY = false;
#else
    constexpr bool MEASURES_MEMORY = true;
#endif

    // What a first window and a first dialog cost the process is no part of reading.
    CloseWindow(OpenMainWindow());
    {
        SCOPED_TRACE("named first on the command line");
        LogCapture log;
        const PeakMemoryGrowth memory;
        const unsigned long long read = BytesReadByThisThread();
        wxTevunFrame* started = nullptr;
        wxTEST_DIALOG(started = OpenMainWindow({pagemap}),
                      ExpectErrorBox(Message(NOT_VALID, pagemap), true));
        EXPECT_LE(BytesReadByThisThread() - read, READ_BOUND) << "bytes read";
        if (MEASURES_MEMORY)
        {
            EXPECT_LT(memory.Bytes(), MEMORY_LIMIT);
        }
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(GridOf(started), Filled(9));
        EXPECT_EQ(log.Shown(), "");
        CloseWindow(started);
    }
    m_frame = OpenMainWindow();
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                  ExpectFileDialog("Open Height File", OPEN_STYLE, ""));
    SetGrid(m_frame, OTHER);

    struct Case
    {
        const char* name;
        std::function<void()> load;
    };
    const std::vector<Case> cases{
        {"through Open",
         [&]
         {
             wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                           ExpectFileDialog("Open Height File", OPEN_STYLE, pagemap),
                           ExpectErrorBox(Message(NOT_VALID, pagemap)));
         }},
        {"growing while it is read",
         [&]
         {
             const FileGrowingOnOpen file(growing, GROWN);
             const unsigned long long read = BytesReadByThisThread();
             wxTEST_DIALOG(m_frame->LoadHeights(growing),
                           ExpectErrorBox(Message(NOT_VALID, growing)));
             EXPECT_LE(BytesReadByThisThread() - read, READ_BOUND) << "bytes read";
             EXPECT_TRUE(WaitUntil([&] { return file.Size() == GROWN; }))
                 << "the file grew to " << file.Size() << " bytes only";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const PeakMemoryGrowth memory;
        c.load();
        if (MEASURES_MEMORY)
        {
            EXPECT_LT(memory.Bytes(), MEMORY_LIMIT);
        }
        EXPECT_EQ(GridOf(m_frame), OTHER);
        EXPECT_EQ(log.Shown(), "");
    }
}

TEST_F(FileCommands, SaveThroughALinkReplacesTheFileItNames)
{
    m_frame = OpenMainWindow();
    const wxString link = m_folder.Path("link.txt");
    const wxString real = m_folder.Path("real.txt");
    WriteBytes(real, HeightText(OTHER));
    ASSERT_TRUE(MakeLink("real.txt", link));
    SetGrid(m_frame, MIXED_GRID);

    LogCapture log;
    wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                  ExpectFileDialog("Save Height File", SAVE_STYLE, link));
    EXPECT_EQ(ReadBytes(real), HeightText(MIXED_GRID));
    EXPECT_EQ(LinkTarget(link), "real.txt");
    EXPECT_EQ(m_folder.Names(), (std::vector<wxString>{"link.txt", "real.txt"}));
    EXPECT_EQ(log.Shown(), "");
}

// What the load refuses of what POSIX systems alone have, after a valid file: a FIFO, which
// must not even be opened for reading, and a file whose reading fails.
TEST_F(FileCommands, RefusedFifoAndUnreadableFileAfterAValidOneChangeNothing)
{
    OpenWithAValidFile();
    const wxString fifo = m_folder.Path("fifo");
    ASSERT_TRUE(MakeFifo(fifo));
    FifoReaderWatch fifoReaders(fifo);

    ExpectRefusedLoads({
        {"a FIFO", std::nullopt, fifo, READ_ERROR, READ_BOUND},
        // A regular file whose reading fails even for root: its first page is never mapped.
        {"a read error", std::nullopt, "/proc/self/mem", READ_ERROR, READ_BOUND},
    });
    EXPECT_FALSE(fifoReaders.Opened())
        << "the load opened the FIFO, which blocks until a writer comes";
}

TEST_F(FileCommands, StartUpLeavesAFifoNamedFirstAlone)
{
    const wxString fifo = m_folder.Path("fifo");
    ASSERT_TRUE(MakeFifo(fifo));
    ExpectStartUps({{"a FIFO", {fifo}, Filled(9), {}}});
}

// Every target of POSIX systems' own the save refuses, each with "Error opening %s for
// writing.", and nothing changed.
TEST_F(FileCommands, SaveRefusesFifosSocketsAndDanglingLinks)
{
    m_frame = OpenMainWindow();
    const wxString fifo = m_folder.Path("fifo");
    const wxString socketPath = m_folder.Path("socket");
    const wxString dangling = m_folder.Path("dangling.txt");
    ASSERT_TRUE(MakeFifo(fifo));
    const BoundSocket listener(socketPath);
    ASSERT_TRUE(listener.IsBound());
    ASSERT_TRUE(MakeLink("missing/grid.txt", dangling));

    ExpectRefusedSaves({
        {"a FIFO", fifo, true},
        {"a socket", socketPath, true},
        {"a link to a missing folder", dangling, true},
    });
}
