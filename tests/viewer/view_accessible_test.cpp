// What a screen reader reads of the view and the sliders, through the platform's own
// accessibility interface in this process: GTK's accessible objects, or MSAA's through
// AccessibleObjectFromWindow on Windows.
#include <wx/slider.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_window_test.h"
#include "viewer/view_description.h"

namespace
{
// The platform's word for a picture the program draws itself.
#ifdef __WXMSW__
constexpr const char* PICTURE_ROLE = "graphic";
#else
constexpr const char* PICTURE_ROLE = "canvas";
#endif

using ViewAccessibleTest = MainWindowTest;
} // namespace

TEST_F(ViewAccessibleTest, TheViewIsAPictureNamedColumnsDescribedAsDrawn)
{
    EXPECT_EQ(AccessibleName(m_viewer).utf8_string(), "Columns");
    EXPECT_EQ(AccessibleRole(m_viewer).utf8_string(), PICTURE_ROLE);
    EXPECT_EQ(AccessibleDescription(m_viewer).utf8_string(),
              DescribeView(GridOf(m_frame), 0, 0).utf8_string());
}

// Their role and value stay the system's: on Windows its trackbar's object answers them (wine's
// is a plain client object, with no value, so they are not checked here).
TEST_F(ViewAccessibleTest, EachSliderIsNamedAfterItsLabel)
{
    struct Case
    {
        int row;
        int column;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, "Column (1, 1)"}, {1, 2, "Column (2, 3)"}, {4, 4, "Column (5, 5)"}})
        EXPECT_EQ(AccessibleName(m_frame->GetSlider(c.row, c.column)).utf8_string(), c.name);
}

TEST_F(ViewAccessibleTest, ListenersAreToldOfEachNewDescriptionNoMoreOftenThanDrawn)
{
    const HeightGrid grid = GridOf(m_frame);
    const DescriptionChanges told(m_viewer);
    const unsigned long frames = m_viewer->GetFramesDrawn();

    // Three new poses, each drawn, then a frame that shows nothing new.
    struct Pose
    {
        float rotX;
        float rotZ;
    };
    const std::vector<Pose> poses{{-10, 0}, {-10, 15}, {-40, 200}};
    for (const Pose& pose : poses)
    {
        TurnTo(m_viewer, pose.rotX, pose.rotZ);
        const wxString expected = DescribeView(grid, pose.rotX, pose.rotZ);
        EXPECT_TRUE(WaitUntil([&] { return AccessibleDescription(m_viewer) == expected; }))
            << expected.utf8_string() << " is read as "
            << AccessibleDescription(m_viewer).utf8_string();
    }
    const unsigned long before = m_viewer->GetFramesDrawn();
    m_viewer->Refresh(false);
    ASSERT_TRUE(WaitForNewFrame(m_viewer, before));
    ASSERT_TRUE(WaitUntilIdle());

    const auto drawn = static_cast<int>(m_viewer->GetFramesDrawn() - frames);
    EXPECT_EQ(told.Count(), static_cast<int>(poses.size())) << "once per new description";
    EXPECT_LE(told.Count(), drawn) << "told no more often than drawn";
}
