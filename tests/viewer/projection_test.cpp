/*
 * Pins two calculations: the aspect ratio, divided in float and finite at zero height, and the
 * window size scaled to physical pixels.
 */
#include <gtest/gtest.h>

#include "viewer/projection.h"

TEST(Projection, AspectRatioTreatsZeroHeightAsOne)
{
    EXPECT_DOUBLE_EQ(AspectRatio(400, 300), static_cast<double>(400.0f / 300.0f));
    EXPECT_DOUBLE_EQ(AspectRatio(400, 0), 400.0);
}

TEST(Projection, ViewportIsInPhysicalPixels)
{
    EXPECT_EQ(PhysicalViewport(300, 200, 1.0).width, 300);
    EXPECT_EQ(PhysicalViewport(300, 200, 2.0).width, 600);
    EXPECT_EQ(PhysicalViewport(300, 200, 2.0).height, 400);
}
