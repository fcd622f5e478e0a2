#include "cli/offscreen_picture.h"

#include <cstddef>
#include <vector>

#include "cli/offscreen_context.h"
#include "viewer/plain_gl.h"
#include "viewer/projection.h"

wxImage DrawOffscreen(const HeightGrid& heights, int width, int height, float rotX, float rotZ,
                      const std::optional<SceneColour>& background, const CellLooks& looks)
{
    const std::unique_ptr<OffscreenContext> context = OpenOffscreenContext(width, height);
    if (!context->IsCurrent())
        return {};

    InitSceneState();
    SetSceneProjection(width, height, AspectRatio(width, height));
    DrawGridScene(heights, rotX, rotZ, background.value_or(SceneColour{0.0f, 0.0f, 0.0f, 0.0f}),
                  looks);
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> buffer(pixels * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    if (glGetError() != GL_NO_ERROR)
        return {};

    // The rows come bottom to top, as GL's do.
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
