// How far two colours stand apart to the eye, and the edges that let the pointed column's outline
// stand out whatever lies beneath it: pure functions, testable without a GL context.
#pragma once

#include <array>

#include "viewer/column_geometry.h"

// What a mark must reach against the colours beside it for low vision to see it.
constexpr double MARK_CONTRAST = 3.0;

// Luminance of an sRGB colour, 0 for black to 1 for white, as the accessibility guidelines reckon.
double RelativeLuminance(const Rgb& colour);

// From 1, the same brightness, to 21, black on white; the same either way round.
double ContrastRatio(const Rgb& a, const Rgb& b);

// Black or white lines beside the outline, from the outline outwards.
struct OutlineEdges
{
    std::array<Rgb, 2> colours{};
    int count = 0;
};

// The edges for an outline of `focus` over a column of `faces` on `background`: the one of black
// and white that serves both best, and the other one outside it only where that one does not
// reach MARK_CONTRAST, as black and white together stand out from any colour.
OutlineEdges EdgesFor(const Rgb& focus, const Rgb& faces, const Rgb& background);

// The outline's contrast against a colour beneath: that of its colour which stands out most.
double OutlineContrast(const Rgb& focus, const OutlineEdges& edges, const Rgb& beneath);
