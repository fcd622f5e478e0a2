// The sliders as GTK holds them: whatever the accessibility bus sets, a whole number.
#include <wx/slider.h>

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/main_window_test.h"

namespace
{
using SlidersGtkTest = MainWindowTest;

// What a screen reader reads as the slider's value.
double AccessibleValue(wxSlider* slider)
{
    AtkObject* accessible = gtk_widget_get_accessible(static_cast<GtkWidget*>(slider->GetHandle()));
    double value = -1;
    gchar* text = nullptr;
    atk_value_get_value_and_text(ATK_VALUE(accessible), &value, &text);
    g_free(text);
    return value;
}
} // namespace

TEST_F(SlidersGtkTest, AValueSetBetweenHeightsBecomesTheNearestInTheSliderAsInTheView)
{
    const struct
    {
        int row;
        int column;
        double given;
        int whole;
    } cases[] = {
        {0, 0, 4.6, 5}, {0, 0, 4.4, 4}, {4, 4, 0.3, 0}, {2, 1, 17.5, 18}, {2, 1, 18.7, 19}};
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.given);
        wxSlider* slider = m_frame->GetSlider(c.row, c.column);
        AtkObject* accessible =
            gtk_widget_get_accessible(static_cast<GtkWidget*>(slider->GetHandle()));
        ASSERT_TRUE(ATK_IS_VALUE(accessible));
        // As the accessibility bus sets a value.
        atk_value_set_value(ATK_VALUE(accessible), c.given);
        ASSERT_TRUE(WaitUntilIdle());

        EXPECT_EQ(AccessibleValue(slider), c.whole) << what;
        EXPECT_EQ(gtk_range_get_value(GTK_RANGE(slider->GetHandle())), c.whole) << what;
        EXPECT_EQ(slider->GetValue(), c.whole) << what;
        EXPECT_EQ(m_viewer->GetHeight(c.row, c.column), c.whole) << what;
    }
}
