#include "tests/support/gui_test.h"

#include <wx/slider.h>

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include "editor/main_frame.h"
#include "viewer/column_geometry.h"
#include "viewer/viewer.h"

#include <cmath>

void SetCommandLine(const std::vector<wxString>& arguments)
{
    std::vector<wxString> all{"tevun-editor"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<wchar_t*> pointers;
    pointers.reserve(all.size());
    std::vector<std::wstring> storage(all.begin(), all.end());
    for (std::wstring& s : storage)
        pointers.push_back(s.data());
    wxApp& app = wxGetApp();
    app.argc = static_cast<int>(pointers.size());
    app.argv.Init(app.argc, pointers.data());
}

bool WaitUntil(const std::function<bool()>& done, long timeoutMs)
{
    for (wxStopWatch watch; !done() && watch.Time() < timeoutMs;)
    {
        wxYield();
        wxMilliSleep(5);
    }
    return done();
}

void Pump(long ms)
{
    for (wxStopWatch watch; watch.Time() < ms;)
    {
        wxYield();
        wxMilliSleep(5);
    }
}

bool WaitForNewFrame(const wxTevunViewer* viewer, unsigned long before, long timeoutMs)
{
    return WaitUntil([&] { return viewer->GetFramesDrawn() > before; }, timeoutMs);
}

wxImage CaptureWindow(wxWindow* window)
{
    // Read through GDK: a wxClientDC blit of the GL canvas keeps returning its first snapshot
    // of the window on every later call.
    const wxSize size = window->GetClientSize();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(window->GetHandle()), 0, 0,
                                                   size.x, size.y);
    if (pixbuf == nullptr)
    {
        ADD_FAILURE() << "the window could not be read back";
        return {size.x, size.y};
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const guchar* pixel = pixels + static_cast<std::ptrdiff_t>(y) * stride +
                                  static_cast<std::ptrdiff_t>(x) * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

wxTevunFrame* OpenMainWindow(const std::vector<wxString>& arguments)
{
    SetCommandLine(arguments);
    auto* frame = new wxTevunFrame(&wxGetApp());
    frame->Show(true);
    WaitForNewFrame(frame->GetViewer(), 0);
    Pump(); // let the first size and paint events settle
    return frame;
}

HeightGrid GridOf(const wxTevunFrame* frame)
{
    HeightGrid grid{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            grid[CellIndex(row, column)] = frame->GetViewer()->GetHeight(row, column);
    return grid;
}

HeightGrid SlidersOf(const wxTevunFrame* frame)
{
    HeightGrid grid{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            grid[CellIndex(row, column)] =
                static_cast<unsigned char>(frame->GetSlider(row, column)->GetValue());
    return grid;
}

std::string ShowGrid(const HeightGrid& grid)
{
    std::string text;
    for (const unsigned char height : grid)
        text += std::to_string(height) + " ";
    return text;
}

void CloseWindow(wxWindow* window)
{
    window->Destroy();
    Pump(20);
}

void SendMouse(wxTevunViewer* viewer, wxEventType type, const wxPoint& at, bool leftHeld)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetEventObject(viewer);
    viewer->ProcessWindowEvent(event);
}

wxColour FaceColour(int row, int column)
{
    const Rgb c = ColumnColour(row, column);
    return {static_cast<unsigned char>(std::lround(c.red * 255)),
            static_cast<unsigned char>(std::lround(c.green * 255)),
            static_cast<unsigned char>(std::lround(c.blue * 255))};
}

bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance)
{
    return std::abs(image.GetRed(x, y) - expected.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - expected.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) <= tolerance;
}
