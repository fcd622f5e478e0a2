// How long one frame of the view takes in the real main window, against the least frame the same
// GL context can show and against a 60 Hz budget, at the default size and full screen; how soon
// the view catches up with a burst of slider keys and of view keys; how long refusing an
// oversized file takes; how long exporting, pasting and importing a picture take; and how soon
// the view catches up with queued wheel notches.
#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/slider.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/clipboard_text.h"
#include "editor/export_files.h"
#include "editor/height_file.h"
#include "editor/main_frame.h"
#include "editor/picture_heights.h"
#include "tests/support/gui_test.h"
#include "tests/support/input_burst.h"
#include "viewer/viewer.h"

namespace
{
constexpr double BUDGET_MS = 16.7; // one frame at 60 Hz
const wxSize FULL_SCREEN(1920, 1080);

struct FrameTimes
{
    double median = 0;
    double p90 = 0; // 90th percentile
};

wxTevunFrame* g_frame = nullptr;
wxTevunViewer* g_viewer = nullptr;
double g_floorMs = 0;
double g_frameMs = 0;
double g_worstMs = 0;
FrameTimes g_worstFullScreen;
double g_fullScreenFloorMs = 0;
wxSize g_fullScreenView;
double g_refuseMs = 0;
double g_endlessMs = 0;
double g_exportStlMs = 0;
double g_exportPngMs = 0;
double g_pasteMs = 0;
double g_importMs = 0;

// Every height from 0 to 19 appears: the mesh's and the picture's heaviest kind of grid.
constexpr HeightGrid MIXED = {0,  7,  14, 1,  8,  15, 2,  9, 16, 3,  10, 17, 4,
                              11, 18, 5,  12, 19, 6,  13, 0, 7,  14, 1,  8};

// Times `work` once per iteration and returns the median.
double MedianMs(benchmark::State& state, const std::function<void()>& work)
{
    std::vector<double> times;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    if (times.empty())
        return 0;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    const double median = *middle;
    state.counters["median_ms"] = median;
    return median;
}

// Times `frame` once per iteration, waiting for GL to finish each one.
FrameTimes TimeFrames(benchmark::State& state, const std::function<void()>& frame)
{
    std::vector<double> times;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    const FrameTimes result{times[times.size() / 2], times[times.size() * 9 / 10]};
    state.counters["median_ms"] = result.median;
    state.counters["p90_ms"] = result.p90;
    return result;
}

double MedianFrameMs(benchmark::State& state, const std::function<void()>& frame)
{
    return TimeFrames(state, frame).median;
}

// The median of `count` runs of `frame`, each finished with glFinish: for figures measured
// outside the benchmark library's loop.
double MedianOfRuns(int count, const std::function<void()>& frame)
{
    std::vector<double> times;
    times.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The least a frame can cost here: make the viewer's context current, clear, present.
std::function<void()> FloorFrame()
{
    g_viewer->Render(); // leaves the viewer's own context and drawable current
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext context = glXGetCurrentContext();
    return [=]
    {
        glXMakeCurrent(display, drawable, context);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_viewer->SwapBuffers();
    };
}

void BM_Floor(benchmark::State& state)
{
    g_floorMs = MedianFrameMs(state, FloorFrame());
}

// What every slider step costs: the start-up view from above, all heights 9.
void BM_RenderFromAbove(benchmark::State& state)
{
    g_viewer->SetMidHeights();
    TurnTo(g_viewer, 0.0f, 0.0f);
    g_frameMs = MedianFrameMs(state, [] { g_viewer->Render(); });
}

// The most the view ever fills: every column at its tallest, tilted and spun.
void BM_RenderWorstCase(benchmark::State& state)
{
    g_viewer->SetMaxHeights();
    TurnTo(g_viewer, -60.0f, 45.0f);
    if (g_viewer->GetRotX() != -60.0f || g_viewer->GetRotZ() != 45.0f)
    {
        state.SkipWithError("the drag did not reach the intended angles");
        return;
    }
    g_worstMs = MedianFrameMs(state, [] { g_viewer->Render(); });
}

// The worst case again with the window as large as a full-HD screen.
void BM_RenderWorstCaseFullScreen(benchmark::State& state)
{
    const wxSize before = g_frame->GetSize();
    g_frame->SetSize(FULL_SCREEN);
    Pump(300);
    g_fullScreenView = g_viewer->GetClientSize();
    if (g_frame->GetSize() != FULL_SCREEN)
        state.SkipWithError("the screen is too small for the window");
    else
    {
        g_fullScreenFloorMs = MedianOfRuns(200, FloorFrame());
        g_viewer->SetMaxHeights();
        TurnTo(g_viewer, -60.0f, 45.0f);
        g_worstFullScreen = TimeFrames(state, [] { g_viewer->Render(); });
    }
    g_frame->SetSize(before);
    Pump(300);
}

// Refusing a file far over the size limit: a valid height file padded with leading zeros to
// 2 MiB, which the reader must turn down without reading it through.
void BM_RefuseOversizedFile(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("tevun-bench");
    std::string text(std::size_t{2} * 1024 * 1024, '0');
    for (int i = 1; i < CELL_COUNT; ++i)
        text += "\n9";
    text += "\n";
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    const bool written =
        file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr)
        std::fclose(file);
    if (!written)
    {
        state.SkipWithError("cannot write the oversized file");
        wxRemoveFile(path);
        return;
    }
    bool refused = true;
    g_refuseMs = MedianMs(
        state,
        [&] { refused = refused && ReadHeightFile(path).status == HeightFileStatus::Invalid; });
    wxRemoveFile(path);
    if (!refused)
        state.SkipWithError("the oversized file was not refused");
}

// Refusing a file that reports size 0 and yields without end: the reading itself stops at the
// size limit.
void BM_RefuseEndlessFile(benchmark::State& state)
{
    bool refused = true;
    g_endlessMs = MedianMs(state,
                           [&] {
                               refused = refused && ReadHeightFile("/proc/self/pagemap").status ==
                                                        HeightFileStatus::Invalid;
                           });
    if (!refused)
        state.SkipWithError("/proc/self/pagemap was not refused");
}

// Export Mesh to STL as the editor does it: the solid built, formatted and saved safely.
void BM_ExportStl(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("tevun-bench") + ".stl";
    bool written = true;
    g_exportStlMs = MedianMs(
        state, [&] { written = written && WriteStl(path, MIXED).status == WriteStatus::Ok; });
    wxRemoveFile(path);
    if (!written)
        state.SkipWithError("the STL was not written");
}

// tevun-export drawing a full-HD picture off-screen: the whole program, start to exit.
void BM_ExportPngFullHd(benchmark::State& state)
{
    const std::string heights = (wxFileName::CreateTempFileName("tevun-bench")).ToStdString();
    const std::string picture = heights + ".png";
    WriteFileAtomically(heights, FormatHeightFile(MIXED));
    std::vector<std::string> words{TEVUN_EXPORT_PROGRAM,
                                   heights,
                                   picture,
                                   "--size",
                                   "1920x1080",
                                   "--tilt",
                                   "50",
                                   "--spin",
                                   "30"};
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    bool written = true;
    g_exportPngMs = MedianMs(state,
                             [&]
                             {
                                 pid_t pid = 0;
                                 int status = 0;
                                 written = written &&
                                           posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(),
                                                       environ) == 0 &&
                                           waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                                           WEXITSTATUS(status) == 0;
                             });
    wxRemoveFile(heights);
    wxRemoveFile(picture);
    if (!written)
        state.SkipWithError("tevun-export failed");
}

// Paste Heights in the main window: the clipboard read, the text parsed, sliders and view set.
void BM_Paste(benchmark::State& state)
{
    {
        wxClipboardLocker clipboard;
        // The clipboard owns what it is given.
        wxTheClipboard->SetData(
            std::make_unique<wxTextDataObject>(wxString(FormatCopiedHeights(MIXED))).release());
    }
    g_pasteMs = MedianMs(state,
                         []
                         {
                             wxCommandEvent paste(wxEVT_MENU, ID_PASTE_HEIGHTS);
                             g_frame->ProcessWindowEvent(paste);
                         });
}

// A 4000 x 3000 photograph-sized PNG read as heights: the file read, its header checked, the
// picture decoded and averaged over the 25 areas.
void BM_ImportPicture(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("tevun-import");
    wxImage picture(4000, 3000);
    unsigned char* rgb = picture.GetData();
    for (int i = 0; i < 4000 * 3000 * 3; ++i)
        rgb[i] = static_cast<unsigned char>((i * 7 + i / 12000) % 256); // not one flat colour
    bool written = false;
    {
        wxFileOutputStream out(path);
        wxPNGHandler handler; // the program registers no image handlers
        written = out.IsOk() && handler.SaveFile(&picture, out, false);
    }
    if (!written)
    {
        state.SkipWithError("cannot write the picture");
        wxRemoveFile(path);
        return;
    }
    g_importMs = MedianMs(state,
                          [&]
                          {
                              const PictureImport imported = ImportPictureHeights(path);
                              benchmark::DoNotOptimize(imported);
                          });
    wxRemoveFile(path);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFromAbove)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderWorstCaseFullScreen)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_RefuseOversizedFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RefuseEndlessFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportStl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportPngFullHd)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_Paste)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ImportPicture)->Unit(benchmark::kMillisecond)->MinTime(4.0);

struct KeyBurst
{
    bool measured = false;
    double settleMs = 0;      // from the last press to the last frame
    unsigned long frames = 0; // drawn for the whole burst
};

// Watches the view from inside the running event loop: notes when a frame was last drawn, and
// ends the loop once the keys are all sent and nothing has been drawn for a second.
class wxFrameWatch : public wxTimer
{
public:
    wxFrameWatch(wxEventLoopBase& loop, const std::atomic<bool>& sent) : m_loop(loop), m_sent(sent)
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (g_viewer->GetFramesDrawn() != m_frames)
        {
            // The frame's own time, not this tick's, which may come a timer period later.
            m_frames = g_viewer->GetFramesDrawn();
            lastFrame = g_viewer->GetLastFrameTime();
        }
        if (!m_sent)
            m_quietSince = now;
        if (now - std::max(lastFrame, m_quietSince) > std::chrono::seconds(1) ||
            now - m_started > std::chrono::minutes(1))
            m_loop.ScheduleExit();
    }

    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();

private:
    wxEventLoopBase& m_loop;
    const std::atomic<bool>& m_sent;
    unsigned long m_frames = g_viewer->GetFramesDrawn();
    const std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_quietSince = m_started;
};

// The view from above at all 9, `window` focused with the X server's keyboard focus on the
// frame; false unless a Right press makes `moved` hold and a Left press then `back`.
bool FocusTakingArrows(wxUIActionSimulator& input, wxWindow* window,
                       const std::function<bool()>& moved, const std::function<bool()>& back)
{
    g_viewer->SetMidHeights();
    g_frame->UpdateSliders();
    TurnTo(g_viewer, 0.0f, 0.0f);
    window->SetFocus();
    input.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    Pump(100);
    input.Char(WXK_RIGHT);
    Pump(100);
    const bool taken = moved();
    input.Char(WXK_LEFT);
    Pump(100);
    return taken && back();
}

bool SliderBackAtNine()
{
    return g_frame->GetSlider(2, 2)->GetValue() == 9 && g_viewer->GetHeight(2, 2) == 9;
}

bool ViewBackAtZero()
{
    return g_viewer->GetRotZ() == 0.0f && g_viewer->GetRotX() == 0.0f;
}

// 100 arrow keys on the focused slider or view, 10 right and 10 left in turn, sent by `send` on
// a thread of its own while the program's own event loop runs, until the view stays still.
// `send` returns whether all keys went out; the last press counts from its return. The keys
// leave the focused window where it was: `backAtStart` tells.
KeyBurst MeasureKeyBurst(const std::function<bool(const std::vector<wxKeyCode>&)>& send,
                         const std::function<bool()>& backAtStart)
{
    std::vector<wxKeyCode> keys;
    for (int round = 0; round < 5; ++round)
    {
        keys.insert(keys.end(), 10, WXK_RIGHT);
        keys.insert(keys.end(), 10, WXK_LEFT);
    }
    const unsigned long framesBefore = g_viewer->GetFramesDrawn();
    std::atomic<bool> sent{false};
    bool allSent = false;
    std::chrono::steady_clock::time_point lastPress;
    wxEventLoop loop;
    wxFrameWatch watch(loop, sent);
    std::thread sender(
        [&]
        {
            allSent = send(keys);
            lastPress = std::chrono::steady_clock::now();
            sent = true;
        });
    watch.Start(1);
    loop.Run();
    watch.Stop();
    sender.join();

    KeyBurst result;
    result.frames = g_viewer->GetFramesDrawn() - framesBefore;
    result.settleMs =
        std::chrono::duration<double, std::milli>(watch.lastFrame - lastPress).count();
    result.measured = allSent && backAtStart();
    if (!result.measured)
        std::fprintf(stderr, "the burst was not sent whole, or did not end where it started\n");
    return result;
}

// The keys as a user's tool sends them: xdotool, one X request after another.
bool SendWithXdotool(const std::vector<wxKeyCode>& keys)
{
    std::vector<std::string> words{"xdotool", "key", "--delay", "0"};
    for (const wxKeyCode key : keys)
        words.emplace_back(key == WXK_RIGHT ? "Right" : "Left");
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
// Runs of one burst, sorted, then `ratio`: the median run's time from the last input to the
// last frame, over one frame's time.
void PrintBurstRuns(const char* what, const char* input, const char* ratio,
                    std::vector<KeyBurst> runs, double frameMs)
{
    std::sort(runs.begin(), runs.end(),
              [](const KeyBurst& a, const KeyBurst& b) { return a.settleMs < b.settleMs; });
    std::printf("%s, %zu runs: the last frame", what, runs.size());
    for (const KeyBurst& burst : runs)
        std::printf(" %.1f ms (%lu frames)", burst.settleMs, burst.frames);
    std::printf(" after the last %s; one frame %.3f ms\n", input, frameMs);
    std::printf("%s: %.2f (median)\n", ratio, runs[runs.size() / 2].settleMs / frameMs);
}
// Five paced bursts and one queued burst on the focused window, printed as `ratio`: the median
// paced burst's time from the last press to the last frame, over one frame's time.
void ReportKeyBursts(const char* what, const char* ratio, const std::function<bool()>& backAtStart)
{
    const double frameMs = MedianOfRuns(50, [] { g_viewer->Render(); });
    // xdotool and the program race each other, so the backlog it leaves varies: 5 runs.
    std::vector<KeyBurst> paced;
    paced.reserve(5);
    for (int run = 0; run < 5; ++run)
        paced.push_back(MeasureKeyBurst(SendWithXdotool, backAtStart));
    const KeyBurst queued = MeasureKeyBurst(PressKeysAtOnce, backAtStart);
    const bool measured = std::all_of(paced.begin(), paced.end(),
                                      [](const KeyBurst& burst) { return burst.measured; });
    if (!measured || !queued.measured)
        return;
    const std::string runs = std::string("100 ") + what + " keys from xdotool";
    PrintBurstRuns(runs.c_str(), "key", ratio, paced, frameMs);
    std::printf(
        "100 %s keys queued before the first is handled: %lu frames drawn, the last %.1f ms "
        "(%.1f frames) after the last key\n",
        what, queued.frames, queued.settleMs, queued.settleMs / frameMs);
}
// 50 wheel notches queued on the middle column, 5 up and 5 down in turn, printed as the time
// from the last notch to the last frame over one frame's time: the median of 5 bursts, since one
// burst's figure moves with whatever else the machine is doing.
void ReportWheelBurst(wxUIActionSimulator& input)
{
    g_viewer->SetMidHeights();
    g_frame->UpdateSliders();
    TurnTo(g_viewer, 0.0f, 0.0f);
    const wxRect view = g_viewer->GetScreenRect();
    const wxPoint middle = view.GetPosition() + view.GetSize() / 2;
    BringPointer(input, middle);
    if (!WaitUntil([] { return g_viewer->GetPointedCell() == CellIndex(2, 2); }))
    {
        std::fprintf(stderr, "the middle column was not pointed at\n");
        return;
    }
    const double frameMs = MedianOfRuns(50, [] { g_viewer->Render(); });
    std::array<KeyBurst, 5> bursts;
    for (KeyBurst& burst : bursts)
    {
        burst = MeasureKeyBurst(
            [](const std::vector<wxKeyCode>&)
            {
                bool sent = true;
                for (int round = 0; round < 5; ++round)
                    sent = sent && TurnWheelAtOnce(5) && TurnWheelAtOnce(-5);
                return sent;
            },
            SliderBackAtNine);
        if (!burst.measured)
            return;
    }
    PrintBurstRuns("50 wheel notches queued on one column", "notch", "wheel/settle",
                   {bursts.begin(), bursts.end()}, frameMs);
    ParkPointer(input, g_frame);
}
} // namespace

int main(int argc, char** argv)
{
    // `--wheel-only`: the wheel's bursts alone, a short run to profile.
    bool onlyWheel = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string(argv[i]) == "--wheel-only")
            onlyWheel = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argv[0]))
        return 2;

    wxTevunFrame* frame = OpenMainWindow();
    g_frame = frame;
    g_viewer = frame->GetViewer();
    const wxSize client = g_viewer->GetClientSize();
    std::printf("window %dx%d, view %dx%d, GL renderer %s\n", frame->GetSize().x,
                frame->GetSize().y, client.x, client.y,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    if (onlyWheel)
    {
        wxUIActionSimulator input;
        ReportWheelBurst(input);
        CloseWindow(frame);
        StopToolkit();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("floor median: %.3f ms\n", g_floorMs);
    std::printf("frame median: %.3f ms\n", g_frameMs);
    std::printf("worst median: %.3f ms\n", g_worstMs);
    if (g_floorMs > 0)
        std::printf("frame/floor: %.2f\n", g_frameMs / g_floorMs);
    std::printf("worst/budget: %.2f\n", g_worstMs / BUDGET_MS);
    std::printf("full screen (window %dx%d, view %dx%d): floor median %.3f ms; worst case median "
                "%.3f ms, 90th percentile %.3f ms\n",
                FULL_SCREEN.x, FULL_SCREEN.y, g_fullScreenView.x, g_fullScreenView.y,
                g_fullScreenFloorMs, g_worstFullScreen.median, g_worstFullScreen.p90);
    std::printf("worst1080/budget: %.2f (90th percentile: %.2f)\n",
                g_worstFullScreen.median / BUDGET_MS, g_worstFullScreen.p90 / BUDGET_MS);

    wxUIActionSimulator input; // also gives the frame the X server's keyboard focus
    if (FocusTakingArrows(
            input, g_frame->GetSlider(2, 2),
            [] { return g_frame->GetSlider(2, 2)->GetValue() == 10; }, SliderBackAtNine))
        ReportKeyBursts("slider", "keys/settle", SliderBackAtNine);
    else
        std::fprintf(stderr, "the slider did not take the arrow keys\n");
    if (FocusTakingArrows(
            input, g_viewer, [] { return g_viewer->GetRotZ() == 5.0f; }, ViewBackAtZero))
        ReportKeyBursts("view", "view keys/settle", ViewBackAtZero);
    else
        std::fprintf(stderr, "the view did not take the arrow keys\n");
    std::printf("refuse 2 MiB file median: %.3f ms\n", g_refuseMs);
    std::printf("refuse /proc/self/pagemap median: %.3f ms\n", g_endlessMs);
    std::printf("export stl median: %.3f ms\n", g_exportStlMs);
    std::printf("export png 1920x1080 median: %.3f ms\n", g_exportPngMs);
    std::printf("paste median: %.3f ms\n", g_pasteMs);
    ReportWheelBurst(input);
    std::printf("import median: %.3f ms\n", g_importMs);

    CloseWindow(frame);
    StopToolkit();
    return 0;
}
