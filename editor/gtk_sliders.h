// What GTK must be told about the editor's sliders: a look that fits their 20-pixel rows. A no-op
// on other ports.
#pragma once

class wxSlider;

// GTK3's default theme needs about 30 pixels for a horizontal scale and draws nothing at all in
// less; this gives the slider a smaller trough and knob of its own.
void MakeSliderCompact(wxSlider* slider);
