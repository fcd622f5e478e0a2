// The least program the toolkit can show with a GL canvas: one frame, one canvas with the
// editor's pixel format, cleared and swapped on every paint. The editor's start-up time and
// memory are measured against it. Built a second time with TEVUN_FLOOR_DRAWS_COLUMN, it also
// draws one outlined, depth-tested column, the least that makes Mesa compile a drawing pipeline.
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <GL/gl.h>
#include <GL/glu.h>

namespace
{
#ifdef TEVUN_FLOOR_DRAWS_COLUMN
// A 6 x 6 x 20 column: its outline as lines, then four sides and a top as quads.
void DrawColumn(const wxSize& size)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(size.x) / size.y, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -40.0f);
    glRotatef(-60.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);

    const float corners[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i)
    {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 4];
        glVertex3f(a[0] * 1.01f, a[1] * 1.01f, 10.01f);
        glVertex3f(b[0] * 1.01f, b[1] * 1.01f, 10.01f);
        glVertex3f(a[0] * 1.01f, a[1] * 1.01f, -10.0f);
        glVertex3f(a[0] * 1.01f, a[1] * 1.01f, 10.0f);
    }
    glEnd();
    // The colour the probe looks for.
    glColor3f(0.8f, 0.2f, 0.4f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i)
    {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 4];
        glVertex3f(a[0], a[1], -10.0f);
        glVertex3f(b[0], b[1], -10.0f);
        glVertex3f(b[0], b[1], 10.0f);
        glVertex3f(a[0], a[1], 10.0f);
    }
    for (const auto& corner : corners)
        glVertex3f(corner[0], corner[1], 10.0f);
    glEnd();
}
#endif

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
#ifdef TEVUN_FLOOR_DRAWS_COLUMN
        DrawColumn(size);
#endif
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
