// Start-up time (process start to the first frame of the GL view on screen) and peak resident
// memory of the editor and of two floor programs (one that only clears, one that also draws a
// column), measured side by side from outside: the probe
// starts each program, polls the screen for a colour only its first frame shows, then reads the
// process's high-water mark of resident memory.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Colour
{
    int red;
    int green;
    int blue;
};

struct Program
{
    const char* name;
    std::string path;
    Colour firstFrame; // a colour that appears on the screen only once the view has drawn
};

// cppcheck cannot see the members read through std::optional below.
struct Sample
{
    double startupMs; // cppcheck-suppress unusedStructMember
    double peakMiB;   // cppcheck-suppress unusedStructMember
};

// Where a frame sits without a window manager, and its size.
constexpr int AREA_WIDTH = 800;
constexpr int AREA_HEIGHT = 680;
constexpr int TOLERANCE = 2;
// Each look costs the X server a copy of the area, time the program under test would use.
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(10);
constexpr auto DEADLINE = std::chrono::seconds(30);
// Time for whatever the program does right after its first frame, before memory is read.
constexpr auto SETTLE = std::chrono::milliseconds(500);

bool ScreenShows(Display* display, const Colour& colour)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, AREA_WIDTH, AREA_HEIGHT,
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    bool found = false;
    // Every 4th pixel of every 4th row: a first frame fills far more than a 4 x 4 block.
    for (int y = 0; y < AREA_HEIGHT && !found; y += 4)
        for (int x = 0; x < AREA_WIDTH && !found; x += 4)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const int red = static_cast<int>((pixel & image->red_mask) >> 16);
            const int green = static_cast<int>((pixel & image->green_mask) >> 8);
            const int blue = static_cast<int>(pixel & image->blue_mask);
            found = std::abs(red - colour.red) <= TOLERANCE &&
                    std::abs(green - colour.green) <= TOLERANCE &&
                    std::abs(blue - colour.blue) <= TOLERANCE;
        }
    XDestroyImage(image);
    return found;
}

double PeakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0)
    {
        if (Clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::optional<Sample> MeasureOnce(Display* display, const Program& program)
{
    // A previous run's window must be gone, or its pixels would count as this run's frame.
    const auto clear = Clock::now() + std::chrono::seconds(5);
    while (ScreenShows(display, program.firstFrame))
    {
        if (Clock::now() > clear)
        {
            std::fprintf(stderr, "the screen still shows %s's colour before it starts\n",
                         program.name);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0)
    {
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::optional<Sample> sample;
    while (Clock::now() - start < DEADLINE)
    {
        if (waitpid(pid, nullptr, WNOHANG) != 0)
        {
            std::fprintf(stderr, "%s ended before its first frame\n", program.name);
            return std::nullopt;
        }
        if (ScreenShows(display, program.firstFrame))
        {
            const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
            sample = Sample{elapsed.count(), 0.0};
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    if (sample)
    {
        std::this_thread::sleep_for(SETTLE);
        sample->peakMiB = PeakResidentMiB(pid);
    }
    else
        std::fprintf(stderr, "%s showed no frame within %lld s\n", program.name,
                     static_cast<long long>(DEADLINE.count()));
    Stop(pid);
    return sample;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    std::array<Program, 3> programs{{
        // Cell (0, 0) of the editor's grid: red 0, green 0.7, blue 0.
        {"tevun-editor", TEVUN_EDITOR_PATH, {0, 178, 0}},
        // The floor's clear colour.
        {"floor", TEVUN_FLOOR_PATH, {51, 102, 153}},
        // The drawing floor's column.
        {"drawfloor", TEVUN_DRAWFLOOR_PATH, {204, 51, 102}},
    }};
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
        {
            std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
            return 2;
        }
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }

    // One run of each first, uncounted, so that both start from a warm file cache.
    for (const Program& program : programs)
        if (!MeasureOnce(display, program))
            return 1;

    std::array<std::vector<double>, 3> startup;
    std::array<std::vector<double>, 3> memory;
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p) // alternating, so drift hits both
        {
            const std::optional<Sample> sample = MeasureOnce(display, programs[p]);
            if (!sample)
                return 1;
            startup[p].push_back(sample->startupMs);
            memory[p].push_back(sample->peakMiB);
        }
    XCloseDisplay(display);

    std::printf("start-up to first frame and peak resident memory, median of %d runs each\n", runs);
    for (std::size_t p = 0; p < programs.size(); ++p)
    {
        std::printf("%-13s start-up %7.1f ms   peak RSS %6.1f MiB   (start-up runs:",
                    programs[p].name, Median(startup[p]), Median(memory[p]));
        for (const double ms : startup[p])
            std::printf(" %.0f", ms);
        std::printf(")\n");
    }
    std::printf("startup/floor: %.2f\n", Median(startup[0]) / Median(startup[1]));
    std::printf("memory/floor: %.2f\n", Median(memory[0]) / Median(memory[1]));
    std::printf("startup/drawfloor: %.2f\n", Median(startup[0]) / Median(startup[2]));
    std::printf("memory/drawfloor: %.2f\n", Median(memory[0]) / Median(memory[2]));
    return 0;
}
