/*
 * Shrinks a slider under GTK3 by attaching a shared style sheet to its native widget; elsewhere
 * the same call does nothing.
 */
#include "editor/gtk_sliders.h"

#include <wx/slider.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

namespace
{
// The knob's margin of -4px takes 8 off its 12px, leaving the 4px of the trough, so it overhangs
// the trough without making the row taller.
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
} // namespace

void MakeSliderCompact(wxSlider* slider)
{
    auto* widget = static_cast<GtkWidget*>(slider->GetHandle());
    // Added to this widget's own context, so other scales keep the theme's look; application
    // priority outranks the theme.
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), CompactScaleStyle(),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
#else
void MakeSliderCompact(wxSlider* /*slider*/) {}
#endif
