// The camera and the viewport: what the scene draws with, and what picking and the draw order
// work out without drawing.
#pragma once

// Angles are in degrees, as GL's are; the arithmetic beside it needs radians.
constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

// The camera: a perspective of FIELD_OF_VIEW degrees vertically between the two planes, looking
// at the scene's centre from EYE_DISTANCE units away.
constexpr double FIELD_OF_VIEW = 45.0;
constexpr float NEAR_PLANE = 0.1f;
constexpr double FAR_PLANE = 100.0;
constexpr float EYE_DISTANCE = 40.0f;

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
