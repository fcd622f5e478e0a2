// Copy and paste with another program holding the X clipboard: one that answers late, never, with
// 20 MB or with a NUL after its text, and one that takes the clipboard while a copy is on its way.
// GTK only: the requests are GTK's own, and the other program is an X client.
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "editor/clipboard_text.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/input_burst.h"
#include "tests/support/main_window_test.h"

namespace
{
const char* const NOT_HEIGHTS = "The clipboard does not hold 25 heights from 0 to 19.";

// tevun-clipboard-owner, started with a text to serve; it owns the clipboard once this is made.
class ClipboardOwner
{
public:
    ClipboardOwner(const wxString& file, const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments{TEVUN_CLIPBOARD_OWNER, file.ToStdString()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        int toOwner[2] = {-1, -1};
        int fromOwner[2] = {-1, -1};
        if (pipe(toOwner) != 0 || pipe(fromOwner) != 0)
        {
            ADD_FAILURE() << "no pipes for the clipboard's owner";
            return;
        }
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(toOwner[0], STDIN_FILENO);
            dup2(fromOwner[1], STDOUT_FILENO);
            for (const int fd : {toOwner[0], toOwner[1], fromOwner[0], fromOwner[1]})
                close(fd);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toOwner[0]);
        close(fromOwner[1]);
        m_input = toOwner[1];
        m_output = fromOwner[0];
        fcntl(m_output, F_SETFL, O_NONBLOCK);
        // Taking the clipboard needs nothing of this process: no event of ours is handled.
        for (wxStopWatch watch; Said("ready") == 0 && watch.Time() < 20000;)
        {
            pollfd waiting{m_output, POLLIN, 0};
            poll(&waiting, 1, 100);
        }
        EXPECT_EQ(Said("ready"), 1) << "the clipboard's owner did not take the clipboard";
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    ~ClipboardOwner()
    {
        close(m_input);
        close(m_output);
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // How often it has said `line` so far.
    int Said(const std::string& line)
    {
        char buffer[4096];
        for (ssize_t count; (count = read(m_output, buffer, sizeof buffer)) > 0;)
            m_said.append(buffer, static_cast<std::size_t>(count));
        int times = 0;
        for (std::size_t at = 0; (at = m_said.find(line + "\n", at)) != std::string::npos; ++at)
            times += at == 0 || m_said[at - 1] == '\n' ? 1 : 0;
        return times;
    }

    // Runs the toolkit's event loop until it has said `line` `times` times in all.
    bool WaitFor(const std::string& line, int times = 1)
    {
        return WaitUntil([&] { return Said(line) >= times; }, 30000);
    }

    void Tell(const std::string& line)
    {
        const std::string text = line + "\n";
        EXPECT_EQ(write(m_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Every request this process made before now has reached the owner and been told about.
    bool Settle()
    {
        const int pongs = Said("pong");
        Tell("ping");
        return WaitFor("pong", pongs + 1);
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_said;
};

class ClipboardGtkTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_input = std::make_unique<wxUIActionSimulator>();
        m_start = GridOf(m_frame);
        FocusOn(m_frame->GetSlider(2, 2));
    }

    // Keys go to the focused window once the pointer is over the frame (no window manager).
    void FocusOn(wxWindow* window)
    {
        window->SetFocus();
        const wxRect rect = window->GetScreenRect();
        ASSERT_TRUE(MovePointer(*m_input, rect.GetPosition() + rect.GetSize() / 2));
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window; }));
    }

    // An owner serving `text` from a file of the test's own.
    std::unique_ptr<ClipboardOwner> Serve(const std::string& text,
                                          const std::vector<std::string>& options)
    {
        const wxString file = m_folder.Path(wxString::Format("text-%d", m_served++));
        WriteBytes(file, text);
        return std::make_unique<ClipboardOwner>(file, options);
    }

    std::unique_ptr<wxUIActionSimulator> m_input;
    HeightGrid m_start{};
    TempFolder m_folder;
    int m_served = 0;
};
} // namespace

TEST_F(ClipboardGtkTest, KeysActAtOnceWhileAPasteWaitsAndASecondPasteAsksNothing)
{
    const std::unique_ptr<ClipboardOwner> owner =
        Serve(FormatCopiedHeights(MIXED_GRID), {"--hold"});
    m_frame->SetPasteTimeLimit(600000); // the keys below, however slow the machine, come first
    const std::size_t steps = m_frame->GetHistory().UndoSteps();

    m_input->Char('V', wxMOD_CONTROL);
    ASSERT_TRUE(owner->WaitFor("asked"));
    EXPECT_TRUE(m_frame->IsPasteWaiting());

    // A preset and a slider key take effect at once, and the window draws.
    const unsigned long frames = m_viewer->GetFramesDrawn();
    m_input->Char('1', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == Filled(19); }));
    m_input->Char(WXK_LEFT);
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetSlider(2, 2)->GetValue() == 18; }));
    EXPECT_TRUE(WaitUntil([&] { return m_viewer->GetHeight(2, 2) == 18; }));
    EXPECT_GT(m_viewer->GetFramesDrawn(), frames);
    EXPECT_TRUE(WaitForPaintCycle(m_frame)) << "the window repaints while the paste waits";

    // Another Ctrl+V while the first waits: nothing.
    m_input->Char('V', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(m_frame->IsPasteWaiting());

    owner->Tell("answer");
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == MIXED_GRID; }, 30000));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(MIXED_GRID));
    EXPECT_FALSE(m_frame->IsPasteWaiting());
    ASSERT_TRUE(owner->Settle());
    EXPECT_EQ(owner->Said("asked"), 1) << "the second Ctrl+V asked the clipboard again";
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 3) << "preset, slider key, paste";
}

TEST_F(ClipboardGtkTest, APasteNotAnsweredIn2SecondsIsGivenUpAndItsLateAnswerDropped)
{
    const std::unique_ptr<ClipboardOwner> owner =
        Serve(FormatCopiedHeights(MIXED_GRID), {"--hold"});
    const std::size_t steps = m_frame->GetHistory().UndoSteps();

    wxStopWatch watch;
    long givenUpAfter = 0;
    wxTEST_DIALOG(
        {
            m_input->Char('V', wxMOD_CONTROL);
            EXPECT_TRUE(owner->WaitFor("asked"));
            EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }, 60000));
            givenUpAfter = watch.Time();
        },
        ExpectErrorBox(NOT_HEIGHTS));
    // GTK itself would wait 30 s for an owner that does not answer.
    EXPECT_LT(givenUpAfter, 15000) << "given up long after its 2 s";
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(m_start));

    // The answer comes after all: dropped, with no second box.
    owner->Tell("answer");
    ASSERT_TRUE(owner->WaitFor("answered"));
    gdk_display_sync(gdk_display_get_default()); // the answer has reached this process
    ASSERT_TRUE(WaitUntilIdle());
    Pump(200);
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(m_start));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(m_start));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps);

    // The next paste is asked anew and counts.
    m_input->Char('V', wxMOD_CONTROL);
    ASSERT_TRUE(owner->WaitFor("asked", 2));
    owner->Tell("answer");
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == MIXED_GRID; }, 30000));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1);
}

TEST_F(ClipboardGtkTest, TextEndingInOneNulIsPastedWithoutIt)
{
    // As some programs serve their text: ended as a C string is.
    const std::unique_ptr<ClipboardOwner> owner =
        Serve(FormatCopiedHeights(MIXED_GRID) + std::string(1, '\0'), {});
    const std::size_t steps = m_frame->GetHistory().UndoSteps();

    m_input->Char('V', wxMOD_CONTROL);
    EXPECT_TRUE(owner->WaitFor("answered"));
    EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }, 60000));
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(MIXED_GRID));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(MIXED_GRID));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1);
}

TEST_F(ClipboardGtkTest, TwentyMegabytesArriveWhileKeysActAndAreRefused)
{
    std::string text = FormatCopiedHeights(MIXED_GRID);
    text += std::string(std::size_t{20} * 1024 * 1024, '\n');
    const std::unique_ptr<ClipboardOwner> owner = Serve(text, {"--pause"});
    m_frame->SetPasteTimeLimit(600000); // the size is what refuses it here
    const std::size_t steps = m_frame->GetHistory().UndoSteps();

    m_input->Char('V', wxMOD_CONTROL);
    ASSERT_TRUE(owner->WaitFor("chunk")) << "the text did not go in pieces";
    EXPECT_TRUE(m_frame->IsPasteWaiting());
    m_input->Char('3', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == Filled(0); }));

    wxTEST_DIALOG(
        {
            owner->Tell("continue");
            EXPECT_TRUE(owner->WaitFor("answered"));
            EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }, 60000));
        },
        ExpectErrorBox(NOT_HEIGHTS));
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(Filled(0)));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1) << "the preset alone";
}

TEST_F(ClipboardGtkTest, APasteWhoseOwnerDiesIsGivenUp)
{
    const std::unique_ptr<ClipboardOwner> owner =
        Serve(FormatCopiedHeights(MIXED_GRID), {"--hold"});
    wxStopWatch watch;
    long givenUpAfter = 0;
    wxTEST_DIALOG(
        {
            m_input->Char('V', wxMOD_CONTROL);
            EXPECT_TRUE(owner->WaitFor("asked"));
            owner->Tell("die");
            EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }, 60000));
            givenUpAfter = watch.Time();
        },
        ExpectErrorBox(NOT_HEIGHTS));
    EXPECT_LT(givenUpAfter, 15000) << "GTK itself waits 30 s for an owner that is gone";
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(m_start));
}

TEST_F(ClipboardGtkTest, ACopyOvertakenByAnotherProgramSaysTheClipboardCannotBeWritten)
{
    FocusOn(m_viewer);
    // Ctrl+C is pressed; before the editor handles it, another program takes the clipboard. That
    // program keeps the desktop's clipboard too, and so sees what the editor hands it to keep.
    ASSERT_TRUE(PressControlLetterAtOnce('C'));
    wxMilliSleep(20); // a later time on the X server's clock than the key's
    const std::unique_ptr<ClipboardOwner> owner = Serve("not heights", {"--keeper"});

    wxTEST_DIALOG(EXPECT_TRUE(WaitUntilIdle()), ExpectErrorBox("The clipboard cannot be written."));
    ASSERT_TRUE(owner->Settle());
    EXPECT_EQ(owner->Said("lost"), 0);
    EXPECT_EQ(owner->Said("kept"), 0) << "a copy that failed was handed over to keep";

    // The other program still holds the clipboard, with its own text.
    wxTEST_DIALOG(
        {
            m_input->Char('V', wxMOD_CONTROL);
            EXPECT_TRUE(owner->WaitFor("answered"));
            EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }));
        },
        ExpectErrorBox(NOT_HEIGHTS));

    // A copy asked for after that takes the clipboard back, and hands it over to keep.
    m_input->Char('C', wxMOD_CONTROL);
    EXPECT_TRUE(owner->WaitFor("kept"));
    EXPECT_EQ(owner->Said("lost"), 1);
    ASSERT_TRUE(owner->Settle());
    EXPECT_EQ(owner->Said("kept"), 1);
}
