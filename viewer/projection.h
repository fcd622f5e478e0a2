// Viewport and projection parameters for the view's size handler.
#pragma once

struct ViewportSize
{
    int width;
    int height;
};

// GL viewports are in physical pixels; the client size is in logical ones.
ViewportSize PhysicalViewport(int clientWidth, int clientHeight, double scaleFactor);

// Width over height in single precision; a zero height counts as one so the projection stays
// finite.
double AspectRatio(int clientWidth, int clientHeight);
