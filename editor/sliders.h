// What GTK must be told about the editor's sliders: a look that fits their 20-pixel rows, and
// whole numbers only (sliders_gtk.cpp). No-ops on Windows (sliders_windows.cpp).
#pragma once

class wxSlider;

// GTK3's default theme needs about 30 pixels for a horizontal scale and draws nothing at all in
// less; this gives the slider a smaller trough and knob of its own.
void MakeSliderCompact(wxSlider* slider);

// GTK's range holds any value between its ends, and the accessibility bus sets whatever it is
// given (4.6, say), which the toolkit's slider then reads rounded: the slider's own value is
// rounded to a whole number instead, so that it says what the view shows.
void KeepSliderWhole(wxSlider* slider);
