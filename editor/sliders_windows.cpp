// GTK's sliders alone need these; Windows' are left as the toolkit makes them.
#include "editor/sliders.h"

void MakeSliderCompact(wxSlider* /*slider*/) {}
void KeepSliderWhole(wxSlider* /*slider*/) {}
