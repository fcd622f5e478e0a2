// Off-screen drawing through Mesa's off-screen library, into a buffer of ours.
#include <GL/osmesa.h>

#include <cstddef>
#include <vector>

#include "cli/offscreen_context.h"

namespace
{
class OsMesaContext final : public OffscreenContext
{
public:
    // Four bytes a pixel, one for each RGBA channel; the sides are widened first so that the
    // product is not worked out in int.
    OsMesaContext(int width, int height)
        : m_context(OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr)),
          m_buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        m_current = m_context != nullptr &&
                    OSMesaMakeCurrent(m_context, m_buffer.data(), GL_UNSIGNED_BYTE, width, height);
    }
    OsMesaContext(const OsMesaContext&) = delete;
    OsMesaContext& operator=(const OsMesaContext&) = delete;
    // The context goes in the body, before the members are destroyed, so the buffer outlives the
    // context that draws into it.
    ~OsMesaContext() override
    {
        if (m_context != nullptr)
            OSMesaDestroyContext(m_context);
    }

    bool IsCurrent() const override { return m_current; }

private:
    OSMesaContext m_context;
    // Mesa holds this vector's address, so it must not be resized.
    std::vector<unsigned char> m_buffer;
    bool m_current = false;
};
} // namespace

std::unique_ptr<OffscreenContext> OpenOffscreenContext(int width, int height)
{
    return std::make_unique<OsMesaContext>(width, height);
}
