// The view's picture drawn without a display: through Mesa's off-screen library on Linux, an
// off-screen WGL context on Windows.
#pragma once

#include <wx/image.h>

#include <optional>

#include "viewer/height_grid.h"
#include "viewer/scene.h"

// The picture at `width` x `height` pixels, as the view draws it at that size; with no
// background, transparent where no column is. An invalid image when the library fails.
// The columns are in the view's own look unless `looks` gives others.
wxImage DrawOffscreen(const HeightGrid& heights, int width, int height, float rotX, float rotZ,
                      const std::optional<SceneColour>& background,
                      const CellLooks& looks = nullptr);
