#include "tests/support/gui_test.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "editor/main_frame.h"
#include "viewer/viewer.h"

void SetCommandLine(const std::vector<wxString>& arguments)
{
    std::vector<wxString> all{"tevun-editor"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<wchar_t*> pointers;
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
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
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

void CloseWindow(wxWindow* window)
{
    window->Destroy();
    Pump(20);
}

bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance)
{
    return std::abs(image.GetRed(x, y) - expected.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - expected.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) <= tolerance;
}
