// How long one frame of the view takes in the real main window, against the least frame the same
// GL context can show and against a 60 Hz budget.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/application.h"
#include "editor/main_frame.h"
#include "viewer/viewer.h"

namespace
{
constexpr double BUDGET_MS = 16.7; // one frame at 60 Hz

// The application the benchmark runs in: the window is built by the benchmark, not by OnInit.
class wxTevunBenchApp : public wxTevunApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateBenchApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tevun bench");
    return new wxTevunBenchApp;
}

const wxAppInitializer registerBenchApp(CreateBenchApp);

wxTevunViewer* g_viewer = nullptr;
double g_floorMs = 0;
double g_frameMs = 0;
double g_worstMs = 0;

void Pump(long ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        wxYield();
        wxMilliSleep(5);
    }
}

void SendMouse(wxEventType type, const wxPoint& at, bool leftHeld)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetEventObject(g_viewer);
    g_viewer->ProcessWindowEvent(event);
}

// Drags with the left button until the view has the given tilt and spin: 4 pixels across per
// degree of spin, 2 pixels down per degree of tilt.
void TurnTo(float rotX, float rotZ)
{
    const wxPoint start(400, 400);
    const wxPoint end = start + wxPoint(static_cast<int>((rotZ - g_viewer->GetRotZ()) * 4),
                                        static_cast<int>((rotX - g_viewer->GetRotX()) * 2));
    SendMouse(wxEVT_LEFT_DOWN, start, true);
    SendMouse(wxEVT_MOTION, end, true);
    SendMouse(wxEVT_LEFT_UP, end, false);
}

// Times `frame` once per iteration, waiting for GL to finish each one, and returns the median.
double MedianFrameMs(benchmark::State& state, const std::function<void()>& frame)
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
        return 0;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    const double median = *middle;
    state.counters["median_ms"] = median;
    return median;
}

// The least a frame can cost here: make the viewer's context current, clear, present.
void BM_Floor(benchmark::State& state)
{
    g_viewer->Render(); // leaves the viewer's own context and drawable current
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext context = glXGetCurrentContext();
    g_floorMs = MedianFrameMs(state,
                              [&]
                              {
                                  glXMakeCurrent(display, drawable, context);
                                  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                                  g_viewer->SwapBuffers();
                              });
}

// What every slider step costs: the start-up view from above, all heights 9.
void BM_RenderFromAbove(benchmark::State& state)
{
    g_viewer->SetMidHeights();
    TurnTo(0.0f, 0.0f);
    g_frameMs = MedianFrameMs(state, [] { g_viewer->Render(); });
}

// The most the view ever fills: every column at its tallest, tilted and spun.
void BM_RenderWorstCase(benchmark::State& state)
{
    g_viewer->SetMaxHeights();
    TurnTo(-60.0f, 45.0f);
    if (g_viewer->GetRotX() != -60.0f || g_viewer->GetRotZ() != 45.0f)
    {
        state.SkipWithError("the drag did not reach the intended angles");
        return;
    }
    g_worstMs = MedianFrameMs(state, [] { g_viewer->Render(); });
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFromAbove)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    char* toolkitArgv[] = {argv[0], nullptr};
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there an X display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    auto* frame = new wxTevunFrame(static_cast<wxTevunApp*>(wxTheApp));
    frame->Show(true);
    g_viewer = frame->GetViewer();
    for (int waited = 0; g_viewer->GetFramesDrawn() == 0 && waited < 3000; waited += 5)
    {
        wxYield();
        wxMilliSleep(5);
    }
    Pump(100);
    const wxSize client = g_viewer->GetClientSize();
    std::printf("window %dx%d, view %dx%d, GL renderer %s\n", frame->GetSize().x,
                frame->GetSize().y, client.x, client.y,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("floor median: %.3f ms\n", g_floorMs);
    std::printf("frame median: %.3f ms\n", g_frameMs);
    std::printf("worst median: %.3f ms\n", g_worstMs);
    if (g_floorMs > 0)
        std::printf("frame/floor: %.2f\n", g_frameMs / g_floorMs);
    std::printf("worst/budget: %.2f\n", g_worstMs / BUDGET_MS);

    frame->Destroy();
    Pump(20);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
