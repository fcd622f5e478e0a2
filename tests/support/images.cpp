/*
 * Compares pictures byte by byte or pixel by pixel and decodes PNG files, all on wxImage and so
 * without a window. ShareOfPixelsWithin judges colour through PixelIs and checks alpha itself.
 */
#include "tests/support/images.h"

#include <wx/imagpng.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

bool SameImage(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first because std::equal reads as many bytes of b as of a: three per
    // pixel, so 12 for a 2 x 2 picture.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + std::size_t{3} * a.GetWidth() * a.GetHeight(),
                      b.GetData());
}

double ShareOfPixelsWithin(const wxImage& a, const wxImage& b, int tolerance)
{
    // An empty picture gives 0 too, which keeps the division at the end from being by zero.
    if (a.GetSize() != b.GetSize() || a.GetWidth() * a.GetHeight() == 0)
        return 0.0;
    const bool alpha = a.HasAlpha() && b.HasAlpha();
    int within = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (PixelIs(a, x, y, wxColour(b.GetRed(x, y), b.GetGreen(x, y), b.GetBlue(x, y)),
                        tolerance) &&
                (!alpha || std::abs(a.GetAlpha(x, y) - b.GetAlpha(x, y)) <= tolerance))
                ++within;
    return static_cast<double>(within) / (a.GetWidth() * a.GetHeight());
}

wxImage ReadPng(const wxString& path)
{
    wxImage image;
    wxFileInputStream in(path);
    wxPNGHandler handler;
    if (!in.IsOk() || !handler.LoadFile(&image, in, false))
        return {};
    return image;
}

bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance)
{
    return std::abs(image.GetRed(x, y) - expected.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - expected.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) <= tolerance;
}
