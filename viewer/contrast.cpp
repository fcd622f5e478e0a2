/*
 * Picks black or white edges for an outline by comparing contrast ratios. Colours are reduced to
 * luminance, luminances to ratios, and an outline counts as its best colour against what lies
 * beneath. EdgesFor judges each candidate by its weaker result over the faces and the background.
 */
#include "viewer/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr Rgb BLACK{0.0f, 0.0f, 0.0f};
constexpr Rgb WHITE{1.0f, 1.0f, 1.0f};

// Undoes the sRGB encoding, since luminance weights apply to linear light only.
double Linear(float channel)
{
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The outline's worse contrast of the two colours it lies over.
double WorseOfBoth(const Rgb& focus, const OutlineEdges& edges, const Rgb& faces,
                   const Rgb& background)
{
    return std::min(OutlineContrast(focus, edges, faces),
                    OutlineContrast(focus, edges, background));
}
} // namespace

double RelativeLuminance(const Rgb& colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(const Rgb& a, const Rgb& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Larger over smaller makes the order of arguments irrelevant, and the 0.05 keeps black from
    // dividing by zero: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

OutlineEdges EdgesFor(const Rgb& focus, const Rgb& faces, const Rgb& background)
{
    const OutlineEdges black{{BLACK, WHITE}, 1};
    const OutlineEdges white{{WHITE, BLACK}, 1};
    OutlineEdges edges =
        WorseOfBoth(focus, black, faces, background) >= WorseOfBoth(focus, white, faces, background)
            ? black
            : white;
    // The second colour is already stored, so raising the count is enough to bring it in.
    if (WorseOfBoth(focus, edges, faces, background) < MARK_CONTRAST)
        edges.count = 2;
    return edges;
}

double OutlineContrast(const Rgb& focus, const OutlineEdges& edges, const Rgb& beneath)
{
    double best = ContrastRatio(focus, beneath);
    for (int k = 0; k < edges.count; ++k)
        best = std::max(best, ContrastRatio(edges.colours[static_cast<std::size_t>(k)], beneath));
    return best;
}
