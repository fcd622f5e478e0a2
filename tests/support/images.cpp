#include "tests/support/images.h"

#include <wx/imagpng.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + std::size_t{3} * a.GetWidth() * a.GetHeight(),
                      b.GetData());
}

wxImage ReadPng(const wxString& path)
{
#if !wxUSE_LIBPNG
    (void)path; // the toolkit's Windows build has no PNG decoder
    return {};
#else
    wxImage image;
    wxFileInputStream in(path);
    wxPNGHandler handler;
    if (!in.IsOk() || !handler.LoadFile(&image, in, false))
        return {};
    return image;
#endif
}

bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance)
{
    return std::abs(image.GetRed(x, y) - expected.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - expected.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) <= tolerance;
}
