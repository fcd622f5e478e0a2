// Pictures in the tests, with no display: comparing them and reading PNG files.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

// Exact comparison of one pixel with an expected colour, within `tolerance` per channel.
bool PixelIs(const wxImage& image, int x, int y, const wxColour& expected, int tolerance = 1);

// The same size and the same colour in every pixel, alpha aside.
bool SameImage(const wxImage& a, const wxImage& b);

// The share of pixels, 0 to 1, whose every channel (alpha too, where both have it) is within
// `tolerance` of the other picture's; 0 for pictures of different sizes.
double ShareOfPixelsWithin(const wxImage& a, const wxImage& b, int tolerance);

// A PNG file read with the PNG handler itself, as the test programs register no image handlers;
// an invalid image where there is none.
wxImage ReadPng(const wxString& path);
