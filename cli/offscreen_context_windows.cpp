// Off-screen drawing on Windows: a window that is never shown lends WGL a pixel format and a
// context, and the drawing goes into a framebuffer object of its own, whose pixels are defined
// with no window on any screen (a hidden window's back buffer's are not).
#include "viewer/plain_gl.h" // first: GL's extension header needs its types

#include <GL/glext.h>

#include <array>
#include <cstdint>

#include "cli/offscreen_context.h"

namespace
{
constexpr const wchar_t* WINDOW_CLASS = L"TevunOffscreenPicture";

// GL 3.0's name first, then the extension's: the same calls.
template <typename Function> Function GlFunction(const char* core, const char* extension)
{
    for (const char* name : {core, extension})
    {
        // Some drivers answer an unknown name with a small number instead of null.
        const PROC found = wglGetProcAddress(name);
        // Seen as a signed number, the failures are -1 to 3, null being 0. A real address with its
        // top bit set comes out negative, so anything below -1 is accepted.
        const auto address = reinterpret_cast<std::intptr_t>(found);
        if (address < -1 || address > 3)
            return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
    }
    // Neither name is known; Load then reports failure.
    return nullptr;
}

// The framebuffer calls are newer than the GL 1.1 that Windows' own library exports, so their
// addresses are asked of the driver at run time.
struct FramebufferCalls
{
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // With a context current.
    bool Load()
    {
        genFramebuffers =
            GlFunction<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers", "glGenFramebuffersEXT");
        bindFramebuffer =
            GlFunction<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer", "glBindFramebufferEXT");
        deleteFramebuffers = GlFunction<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers",
                                                                     "glDeleteFramebuffersEXT");
        genRenderbuffers =
            GlFunction<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers", "glGenRenderbuffersEXT");
        bindRenderbuffer =
            GlFunction<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer", "glBindRenderbufferEXT");
        deleteRenderbuffers = GlFunction<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers",
                                                                       "glDeleteRenderbuffersEXT");
        renderbufferStorage = GlFunction<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage",
                                                                       "glRenderbufferStorageEXT");
        framebufferRenderbuffer = GlFunction<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(
            "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
        checkFramebufferStatus = GlFunction<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
            "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
        // All nine or nothing: after a success no call needs its own null check.
        return genFramebuffers != nullptr && bindFramebuffer != nullptr &&
               deleteFramebuffers != nullptr && genRenderbuffers != nullptr &&
               bindRenderbuffer != nullptr && deleteRenderbuffers != nullptr &&
               renderbufferStorage != nullptr && framebufferRenderbuffer != nullptr &&
               checkFramebufferStatus != nullptr;
    }
};

// Owns the window, its device context, the GL context and the buffers. Open stops at the first
// failure and leaves what it has made in the members, and the destructor releases just that.
// Create and destroy it on one thread: a GL context is current per thread, and a window can be
// destroyed only by the thread that made it.
class WglContext final : public OffscreenContext
{
public:
    // Open runs in the body, once the members hold their null and zero defaults, which the
    // destructor relies on after an early failure.
    WglContext(int width, int height) { m_current = Open(width, height); }
    WglContext(const WglContext&) = delete;
    WglContext& operator=(const WglContext&) = delete;
    ~WglContext() override
    {
        // The reverse of the order in Open: GL objects first, while the context is still current.
        // A nonzero name also proves that Load succeeded, so the pointers used here are set.
        if (m_framebuffer != 0)
        {
            m_calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
            m_calls.deleteFramebuffers(1, &m_framebuffer);
        }
        // Both names are generated in one call, so the first stands for the pair.
        if (m_renderbuffers[0] != 0)
            m_calls.deleteRenderbuffers(static_cast<GLsizei>(m_renderbuffers.size()),
                                        m_renderbuffers.data());
        if (m_context != nullptr)
        {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(m_context);
        }
        if (m_dc != nullptr)
            ReleaseDC(m_window, m_dc);
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }

    bool IsCurrent() const override { return m_current; }

private:
    // Each step needs the one before: window, device context, pixel format, GL context, function
    // addresses, then buffers.
    bool Open(int width, int height)
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = WINDOW_CLASS;
        // A second context in the same process finds the class already registered, which counts as
        // success.
        if (RegisterClassW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
        // Never shown: it only gives the context a device to be made on.
        m_window = CreateWindowExW(0, WINDOW_CLASS, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   instance, nullptr);
        // GetDC with a null window would return the whole screen's device context, so a failed
        // window is caught first.
        m_dc = m_window != nullptr ? GetDC(m_window) : nullptr;
        if (m_dc == nullptr)
            return false;
        PIXELFORMATDESCRIPTOR format{};
        format.nSize = sizeof(format);
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 32;
        format.cDepthBits = 24;
        format.iLayerType = PFD_MAIN_PLANE;
        const int chosen = ChoosePixelFormat(m_dc, &format);
        // The pixel format must be set before wglCreateContext, and a window's can be set only
        // once. ChoosePixelFormat gives the nearest match, not necessarily what was asked for.
        if (chosen == 0 || !SetPixelFormat(m_dc, chosen, &format))
            return false;
        m_context = wglCreateContext(m_dc);
        // The order of these tests matters: wglGetProcAddress, which Load uses, works only with a
        // context current.
        if (m_context == nullptr || !wglMakeCurrent(m_dc, m_context) || !m_calls.Load())
            return false;

        // The view's format, whatever the window's was: 8 bits a channel and 24 of depth.
        m_calls.genRenderbuffers(static_cast<GLsizei>(m_renderbuffers.size()),
                                 m_renderbuffers.data());
        // Storage goes to whichever renderbuffer is bound, so each is bound just before its own
        // call.
        m_calls.bindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
        m_calls.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        m_calls.bindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[1]);
        m_calls.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        m_calls.genFramebuffers(1, &m_framebuffer);
        // Stays bound after Open returns, so later drawing and reading use these pixels and not
        // the window's.
        m_calls.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        m_calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        m_renderbuffers[0]);
        m_calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        m_renderbuffers[1]);
        // The two checks differ: glGetError catches a refused call, such as a size beyond the
        // driver's limit, and the status tells whether the attachments work together.
        return glGetError() == GL_NO_ERROR &&
               m_calls.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    HWND m_window = nullptr;
    HDC m_dc = nullptr;
    HGLRC m_context = nullptr;
    FramebufferCalls m_calls;
    GLuint m_framebuffer = 0;
    std::array<GLuint, 2> m_renderbuffers{}; // colour, depth
    bool m_current = false;
};
} // namespace

// Does not return null when setup fails; the caller has to ask IsCurrent before drawing.
std::unique_ptr<OffscreenContext> OpenOffscreenContext(int width, int height)
{
    return std::make_unique<WglContext>(width, height);
}
