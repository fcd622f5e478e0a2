// How long one frame of the view takes in the real main window, against the least frame the same
// GL context can show and against a 60 Hz budget; and how long refusing an oversized file takes.
#include <wx/filename.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/height_file.h"
#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/viewer.h"

namespace
{
constexpr double BUDGET_MS = 16.7; // one frame at 60 Hz

wxTevunViewer* g_viewer = nullptr;
double g_floorMs = 0;
double g_frameMs = 0;
double g_worstMs = 0;
double g_refuseMs = 0;
double g_endlessMs = 0;

// Drags with the left button until the view has the given tilt and spin: 4 pixels across per
// degree of spin, 2 pixels down per degree of tilt.
void TurnTo(float rotX, float rotZ)
{
    const wxPoint start(400, 400);
    const wxPoint end = start + wxPoint(static_cast<int>((rotZ - g_viewer->GetRotZ()) * 4),
                                        static_cast<int>((rotX - g_viewer->GetRotX()) * 2));
    SendMouse(g_viewer, wxEVT_LEFT_DOWN, start, true);
    SendMouse(g_viewer, wxEVT_MOTION, end, true);
    SendMouse(g_viewer, wxEVT_LEFT_UP, end, false);
}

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

// Times `frame` once per iteration, waiting for GL to finish each one, and returns the median.
double MedianFrameMs(benchmark::State& state, const std::function<void()>& frame)
{
    return MedianMs(state,
                    [&]
                    {
                        frame();
                        glFinish();
                    });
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

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFromAbove)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RefuseOversizedFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RefuseEndlessFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argv[0]))
        return 2;

    wxTevunFrame* frame = OpenMainWindow();
    g_viewer = frame->GetViewer();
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
    std::printf("refuse 2 MiB file median: %.3f ms\n", g_refuseMs);
    std::printf("refuse /proc/self/pagemap median: %.3f ms\n", g_endlessMs);

    CloseWindow(frame);
    StopToolkit();
    return 0;
}
