/*
 * Turns a logical client size into the physical pixels GL counts, and into the width-to-height
 * ratio that drawing and picking share.
 */
#include "viewer/projection.h"

#include <cmath>

ViewportSize PhysicalViewport(int clientWidth, int clientHeight, double scaleFactor)
{
    return {static_cast<int>(std::lround(clientWidth * scaleFactor)),
            static_cast<int>(std::lround(clientHeight * scaleFactor))};
}

double AspectRatio(int clientWidth, int clientHeight)
{
    const int height = clientHeight > 0 ? clientHeight : 1;
    return static_cast<double>(static_cast<float>(clientWidth) / static_cast<float>(height));
}
