/*
 * Shrinks the trough and knob of the GTK scale behind a wxSlider with one shared style sheet, and
 * rounds its value through a handler on its adjustment.
 */
#include "editor/sliders.h"

#include <wx/slider.h>

#include <gtk/gtk.h>

#include <cmath>

namespace
{
// The knob's 12 pixels less its 4-pixel negative margins above and below take up 4, the trough's
// own height, so it overhangs the trough without making the scale taller.
constexpr char COMPACT_SCALE_CSS[] = R"css(
scale { min-height: 0; min-width: 0; margin: 0; padding: 0 6px; }
scale contents { margin: 0; padding: 0; }
scale trough { min-height: 4px; margin: 0; padding: 0; }
scale highlight { min-height: 4px; }
scale slider { min-height: 12px; min-width: 12px; margin: -4px; padding: 0; }
)css";

GtkStyleProvider* CompactScaleStyle()
{
    // One provider shared by every slider, alive for the whole run.
    static GtkCssProvider* const provider = []
    {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, COMPACT_SCALE_CSS, -1, nullptr);
        return css;
    }();
    return GTK_STYLE_PROVIDER(provider);
}

// A value of 4.6 becomes 5; the run this sets off finds 5 whole and changes nothing.
void RoundToWhole(GtkAdjustment* adjustment, gpointer /*unused*/)
{
    const double value = gtk_adjustment_get_value(adjustment);
    // Set from inside its own change signal, the value starts that signal over, whole this time.
    if (const double whole = std::round(value); whole != value)
        gtk_adjustment_set_value(adjustment, whole);
}
} // namespace

void MakeSliderCompact(wxSlider* slider)
{
    auto* widget = static_cast<GtkWidget*>(slider->GetHandle());
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), CompactScaleStyle(),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void KeepSliderWhole(wxSlider* slider)
{
    auto* range = GTK_RANGE(slider->GetHandle());
    // This rounds only what the user does to the range; a value set straight on the adjustment
    // bypasses it, hence the handler as well.
    gtk_range_set_round_digits(range, 0);
    g_signal_connect(gtk_range_get_adjustment(range), "value-changed", G_CALLBACK(RoundToWhole),
                     nullptr);
}
