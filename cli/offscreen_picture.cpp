#include "cli/offscreen_picture.h"

#include <GL/osmesa.h>

#include <memory>
#include <vector>

#include "viewer/projection.h"

namespace
{
struct ContextDeleter
{
    void operator()(osmesa_context* context) const { OSMesaDestroyContext(context); }
};
} // namespace

wxImage DrawOffscreen(const HeightGrid& heights, int width, int height, float rotX, float rotZ,
                      const std::optional<SceneColour>& background, const CellLooks& looks)
{
    // The view's pixel format: RGBA with a 24-bit depth buffer, no stencil, no multisampling.
    const std::unique_ptr<osmesa_context, ContextDeleter> context(
        OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr));
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> buffer(pixels * 4);
    if (!context ||
        !OSMesaMakeCurrent(context.get(), buffer.data(), GL_UNSIGNED_BYTE, width, height))
        return {};

    InitSceneState();
    SetSceneProjection(width, height, AspectRatio(width, height));
    DrawGridScene(heights, rotX, rotZ, background.value_or(SceneColour{0.0f, 0.0f, 0.0f, 0.0f}),
                  looks);
    glFinish();

    // The buffer's rows run bottom to top, as GL's do.
    wxImage image(width, height, false);
    if (!background)
        image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::size_t from =
                (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                4;
            const std::size_t to = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            rgb[to * 3] = buffer[from];
            rgb[to * 3 + 1] = buffer[from + 1];
            rgb[to * 3 + 2] = buffer[from + 2];
            if (alpha != nullptr)
                alpha[to] = buffer[from + 3];
        }
    return image;
}
