/*
 * Renders the grid once in an off-screen context, reads the pixels back and packs them into an
 * image; a context that is not current or a failed read gives an invalid image.
 */
#include "cli/offscreen_picture.h"

#include <algorithm>

#include "cli/offscreen_context.h"

wxImage DrawOffscreen(const HeightGrid& heights, int width, int height, float rotX, float rotZ,
                      const std::optional<SceneColour>& background, const CellLooks& looks)
{
    const std::unique_ptr<OffscreenContext> context = OpenOffscreenContext(width, height);
    if (!context->IsCurrent())
        return {};

    // Off screen a pixel is a pixel.
    const SceneSize size{width, height, 1.0};
    InitSceneState();
    SetSceneProjection(size);
    DrawGridScene(heights, rotX, rotZ, background.value_or(SceneColour{0.0f, 0.0f, 0.0f, 0.0f}),
                  looks);
    const std::optional<ScenePixels> pixels = ReadScenePixels(size);
    if (!pixels)
        return {};

    wxImage image(pixels->width, pixels->height, false);
    std::copy(pixels->rgb.begin(), pixels->rgb.end(), image.GetData());
    // wxImage keeps alpha in a plane apart from the RGB bytes, and SetAlpha has to allocate it
    // before GetAlpha can be written to.
    if (!background)
    {
        image.SetAlpha();
        std::copy(pixels->alpha.begin(), pixels->alpha.end(), image.GetAlpha());
    }
    return image;
}
