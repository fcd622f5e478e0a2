// The view in words, for screen readers: pure text, no window needed.
#pragma once

#include <wx/string.h>

#include "viewer/height_grid.h"

// The tilt as a listener hears it: 0 from above to 90 from the side, rounded half up.
int TiltedDegrees(float rotX);

// The spin as a listener hears it: brought into [0, 360), rounded half up, 360 read as 0.
int TurnedDegrees(float rotZ);

// "Tilted 30°, turned 45°. Row 1: 9 9 9 9 9. …", each row's heights from column 1 to 5.
wxString DescribeView(const HeightGrid& heights, float rotX, float rotZ);

// A column as the sliders' labels and the screen readers name it: "Column (2, 3)" for the
// cell in row 2 (from 1), column 3.
wxString ColumnName(int cell);

// One column as the sliders name it, with its height: "Column (2, 3): 9".
wxString DescribeColumn(int cell, unsigned char height);
