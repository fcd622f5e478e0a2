// Lets a slider draw whole at the editor's 20-pixel row height.
#pragma once

class wxSlider;

// GTK3's default theme needs about 30 pixels for a horizontal scale and draws nothing at all in
// less; this gives the slider a smaller trough and knob of its own. A no-op on other ports.
void MakeSliderCompact(wxSlider* slider);
