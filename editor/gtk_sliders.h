// What GTK must be told about the editor's sliders: a look that fits their 20-pixel rows, and
// a name for screen readers. Both are no-ops on other ports.
#pragma once

class wxSlider;
class wxString;

// GTK3's default theme needs about 30 pixels for a horizontal scale and draws nothing at all in
// less; this gives the slider a smaller trough and knob of its own.
void MakeSliderCompact(wxSlider* slider);

// The name assistive technology announces for the slider; its value is the slider's own.
void SetSliderAccessibleName(wxSlider* slider, const wxString& name);
