// What the screen test under wine asks of Windows itself, with no toolkit in between:
//   tevun-screen-probe view   the editor's view on the screen, "x y width height", and the
//                             face colour of each column, "row column red green blue"
//   tevun-screen-probe child  a window whose GL child is cleared to pure red and presented
//                             with SwapBuffers on each paint, as the view is; prints the child's
//                             place on the screen and runs until it is ended
#ifdef _WIN32
#include <windows.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "viewer/column_geometry.h"

namespace
{
constexpr wchar_t EDITOR_TITLE[] = L"Tevun Editor";
constexpr wchar_t PROBE_TITLE[] = L"Tevun GL child probe";

// The callback captures nothing, so that it converts to a plain function pointer, and the address
// of `view` travels through the LPARAM instead. Children at every depth are searched; the result
// is null when none has the class name.
HWND FindView(HWND top)
{
    HWND view = nullptr;
    EnumChildWindows(
        top,
        [](HWND window, LPARAM found) -> BOOL
        {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wcscmp(name, L"wxGLCanvas") != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            // Stops the enumeration, so the first match is the one kept.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&view));
    return view;
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height. Only the
// origin needs mapping to the screen.
void PrintClientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
}

// Returns 1 with nothing printed when the editor's window or its canvas is not found, so a reader
// gets either the whole list or none of it.
int PrintView()
{
    const HWND top = FindWindowW(nullptr, EDITOR_TITLE);
    const HWND view = top != nullptr ? FindView(top) : nullptr;
    if (view == nullptr)
        return 1;
    PrintClientOnScreen(view);
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            // Channels are scaled from 0..1 to 0..255 and rounded, not cut off: 0.5 gives 127.5
            // and prints as 128.
            const Rgb c = ColumnColour(row, column);
            std::printf("%d %d %ld %ld %ld\n", row, column, std::lround(c.red * 255),
                        std::lround(c.green * 255), std::lround(c.blue * 255));
        }
    return 0;
}

// Set by ShowGLChild before the frame is shown, and made current by ChildProc at each paint.
HGLRC g_context = nullptr;

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claims the background as erased, so that GDI paints nothing over the GL picture.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    // BeginPaint also validates the window's update region; without it Windows would keep sending
    // WM_PAINT.
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    wglMakeCurrent(dc, g_context);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing the frame destroys it, and the quit message posted here ends the loop in
    // ShowGLChild.
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int ShowGLChild()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW top{};
    top.lpfnWndProc = TopProc;
    top.hInstance = instance;
    // A system colour given as a class brush must be its index plus one.
    top.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    top.lpszClassName = L"probe-top";
    WNDCLASSW child{};
    child.style = CS_OWNDC; // as the toolkit's GL canvas
    child.lpfnWndProc = ChildProc;
    child.hInstance = instance;
    child.lpszClassName = L"probe-gl";
    if (RegisterClassW(&top) == 0 || RegisterClassW(&child) == 0)
        return 1;
    const HWND frame =
        CreateWindowW(L"probe-top", PROBE_TITLE, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400,
                      300, nullptr, nullptr, instance, nullptr);
    // Without a border the child's client area is its whole size, so the line printed for it ends
    // in "200 150".
    const HWND view =
        CreateWindowW(L"probe-gl", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      100, 50, 200, 150, frame, nullptr, instance, nullptr);
    if (frame == nullptr || view == nullptr)
        return 1;
    const HDC dc = GetDC(view);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 24;
    // The pixel format has to be set on the window's device context before wglCreateContext can
    // make a context for it.
    const int chosen = ChoosePixelFormat(dc, &format);
    if (chosen == 0 || !SetPixelFormat(dc, chosen, &format) ||
        (g_context = wglCreateContext(dc)) == nullptr)
        return 1;
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    PrintClientOnScreen(view);
    // Standard output to a pipe is buffered in full, and the loop below runs until the program is
    // ended: unflushed, the line would not reach a waiting reader.
    std::fflush(stdout);
    MSG message{};
    // GetMessageW returns 0 for the quit message and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Exit status 0 means done, 1 that a window or GL step failed, and 2 a wrong command line.
    if (argc == 2 && std::strcmp(argv[1], "view") == 0)
        return PrintView();
    if (argc == 2 && std::strcmp(argv[1], "child") == 0)
        return ShowGLChild();
    std::fputs("usage: tevun-screen-probe view|child\n", stderr);
    return 2;
}
#endif
