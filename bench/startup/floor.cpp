// The least program the toolkit can show with a GL canvas: one frame, one canvas with the
// editor's pixel format, cleared and swapped on every paint. The editor's start-up time and
// memory are measured against it.
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <GL/gl.h>

namespace
{
wxGLAttributes PixelFormat()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

class FloorCanvas : public wxGLCanvas
{
public:
    explicit FloorCanvas(wxWindow* parent)
        : wxGLCanvas(parent, PixelFormat(), wxID_ANY), m_context(this)
    {
        Bind(wxEVT_PAINT, &FloorCanvas::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        if (!SetCurrent(m_context))
            return;
        const wxSize size = GetClientSize() * GetContentScaleFactor();
        glViewport(0, 0, size.x, size.y);
        // A colour the probe looks for: the first frame is on screen when it shows.
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers();
    }

    wxGLContext m_context;
};

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Tevun Floor", wxDefaultPosition, wxSize(800, 680));
        new FloorCanvas(frame);
        frame->Show(true);
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP(FloorApp);
