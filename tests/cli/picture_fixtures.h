// Pictures the Linux tevun-export made of a checked-in grid, which every build's tevun-export must
// still make. Made in tests/cli/data with
//   tevun-export heights.txt tilted.png --size 160x120 --tilt 35 --spin 20
//   tevun-export heights.txt transparent.png --size 120x160 --tilt 70 --spin -110 --background none
#pragma once

#include <wx/image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/images.h"

struct PictureFixture
{
    const char* file;
    std::vector<std::string> options;
};

inline const std::vector<PictureFixture> PICTURE_FIXTURES = {
    {"tilted.png", {"--size", "160x120", "--tilt", "35", "--spin", "20"}},
    {"transparent.png",
     {"--size", "120x160", "--tilt", "70", "--spin", "-110", "--background", "none"}},
};

inline std::string PictureFixturePath(const std::string& name)
{
    return std::string(TEVUN_SOURCE_DIR) + "/tests/cli/data/" + name;
}

// Two renderers' pictures of one scene: the same size and channels, and nearly every pixel
// within a rounding or two in each channel.
inline void ExpectSamePicture(const wxImage& made, const wxImage& expected)
{
    ASSERT_TRUE(made.IsOk());
    ASSERT_TRUE(expected.IsOk());
    ASSERT_EQ(made.GetSize(), expected.GetSize());
    ASSERT_EQ(made.HasAlpha(), expected.HasAlpha());
    EXPECT_GE(ShareOfPixelsWithin(made, expected, 2), 0.995);
}
