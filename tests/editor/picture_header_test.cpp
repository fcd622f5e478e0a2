// A picture's header read before it is decoded, and the conversion of its pixels to heights
// on small made pictures.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "editor/picture_header.h"
#include "tests/support/grids.h"
#include "tests/support/picture_bytes.h"

namespace
{
using Bytes = PictureBytes;

// The whole vector goes in with its true length, so a test cuts a file short just by passing fewer
// bytes.
std::optional<PictureHeader> Header(const Bytes& b)
{
    return ReadPictureHeader(b.data(), b.size());
}
} // namespace

TEST(PictureHeaderTest, ReadsEachFormatsSizeAndJudgesTheLimits)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        PictureFormat format;
        std::uint32_t width;
        std::uint32_t height;
        bool within;
    };
    // The cases close in on the limits from both sides: a side of 16384 passes and 16385 fails,
    // 64,000,000 pixels pass and 65,000,000 fail. Sizes are read even when they are over the
    // limits. A BMP's negative height comes back positive, a GIF's width grows from 10 to 20000 to
    // take in a frame wider than its screen, and two GIF frames of 8000 x 8000 fail together
    // although one PNG of that size passes.
    const std::vector<Case> cases{
        {"PNG", Png(640, 480), PictureFormat::Png, 640, 480, true},
        {"PNG at the side limit", Png(16384, 3000), PictureFormat::Png, 16384, 3000, true},
        {"PNG one past the side limit", Png(16385, 10), PictureFormat::Png, 16385, 10, false},
        {"PNG of 65 million pixels", Png(10000, 6500), PictureFormat::Png, 10000, 6500, false},
        {"PNG of 64 million pixels", Png(8000, 8000), PictureFormat::Png, 8000, 8000, true},
        {"PNG claiming 4 G pixels", Png(65535, 65535), PictureFormat::Png, 65535, 65535, false},
        {"JPEG", Jpeg(4000, 3000), PictureFormat::Jpeg, 4000, 3000, true},
        {"JPEG too wide", Jpeg(20000, 10), PictureFormat::Jpeg, 20000, 10, false},
        {"BMP", Bmp(31, 17), PictureFormat::Bmp, 31, 17, true},
        {"BMP stored top first", Bmp(31, -17), PictureFormat::Bmp, 31, 17, true},
        {"BMP too tall", Bmp(2, -40000), PictureFormat::Bmp, 2, 40000, false},
        {"GIF", Gif(100, 50, {{100, 50}}), PictureFormat::Gif, 100, 50, true},
        {"GIF with a frame beyond its screen", Gif(10, 10, {{20000, 1}}), PictureFormat::Gif, 20000,
         10, false},
        {"GIF of many frames", Gif(8000, 8000, {{8000, 8000}, {8000, 8000}}), PictureFormat::Gif,
         8000, 8000, false},
    };
    for (const Case& c : cases)
    {
        const std::optional<PictureHeader> header = Header(c.bytes);
        // ASSERT, because the lines below dereference the header; a failure here also leaves the
        // remaining cases unrun.
        ASSERT_TRUE(header) << c.name;
        EXPECT_EQ(header->format, c.format) << c.name;
        EXPECT_EQ(header->width, c.width) << c.name;
        EXPECT_EQ(header->height, c.height) << c.name;
        EXPECT_EQ(WithinPictureLimits(*header), c.within) << c.name;
    }
}

TEST(PictureHeaderTest, NothingForOtherOrCutShortFiles)
{
    const Bytes png = Png(10, 10);
    const Bytes jpeg = Jpeg(10, 10);
    // Most of these begin as a known format does but stop before the size is complete. The PNG's
    // 20 bytes, for example, are 8 of signature, 4 of chunk length, 4 of chunk type and 4 of
    // width, so the height is lacking.
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, Bytes>>{
             {"empty", {}},
             {"text", {'2', '\r', '\n'}},
             {"PNG cut in its header", Bytes(png.begin(), png.begin() + 20)},
             {"JPEG cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + 18)},
             {"BMP of two bytes", {'B', 'M'}},
             {"GIF of six bytes", {'G', 'I', 'F', '8', '9', 'a'}}})
        EXPECT_FALSE(Header(bytes)) << name;
    // A width of zero still yields a header, which the dereference relies on; it is the limits
    // that turn it down.
    EXPECT_FALSE(WithinPictureLimits(*Header(Png(0, 10)))) << "no pixels";
}

namespace
{
// Pixels are three bytes each, row by row from the top. The picture owns them and lends bare
// pointers for the length of one conversion.
struct MadePicture
{
    int width;
    int height;
    std::vector<unsigned char> rgb;
    // Left empty, the picture has no alpha at all; otherwise it must hold width x height bytes,
    // one a pixel, and nothing here checks that.
    std::vector<unsigned char> alpha;

    // The vector zeroes its bytes, so a new picture is black and tests set only the pixels that
    // differ.
    MadePicture(int w, int h)
        : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
    {
    }

    // No bounds check: x and y must lie inside the picture. In a picture 7 wide, (1, 0) is bytes 3
    // to 5 and (0, 1) starts at byte 21.
    void Set(int x, int y, unsigned char r, unsigned char g, unsigned char b)
    {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              3;
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }

    void Fill(unsigned char r, unsigned char g, unsigned char b)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, r, g, b);
    }

    HeightGrid Heights(std::optional<std::array<unsigned char, 3>> mask = std::nullopt) const
    {
        return HeightsFromPicture(
            {width, height, rgb.data(), alpha.empty() ? nullptr : alpha.data(), mask});
    }
};
} // namespace

TEST(PictureHeightsTest, OnePixelGivesEveryCellItsBrightness)
{
    // brightness x 19 / 255, rounded half up: red 76.245 -> 5.68, green 149.685 -> 11.15,
    // blue 29.07 -> 2.17.
    struct Case
    {
        unsigned char r, g, b;
        unsigned char expected;
    };
    // The single pixel is spread over all 25 cells. The grey case gives 128 x 19 / 255 = 9.54, so
    // 10.
    for (const Case& c : std::vector<Case>{{255, 255, 255, 19},
                                           {0, 0, 0, 0},
                                           {255, 0, 0, 6},
                                           {0, 255, 0, 11},
                                           {0, 0, 255, 2},
                                           {128, 128, 128, 10}})
    {
        MadePicture picture(1, 1);
        picture.Fill(c.r, c.g, c.b);
        EXPECT_EQ(picture.Heights(), Filled(c.expected))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(PictureHeightsTest, AreasRunFromTheTopLeftRowByRow)
{
    MadePicture picture(5, 5);
    HeightGrid expected{};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
        {
            // Grey level g gives g x 19 / 255; these land on whole heights.
            const int height = (y * 5 + x) % HEIGHT_LEVELS;
            // The division drops the fraction, and rounding in the conversion makes up for it:
            // height 1 gives grey 13, and 13 x 19 / 255 = 0.97 goes back to 1. A height above 19
            // would not fit the byte.
            const auto grey = static_cast<unsigned char>(height * 255 / 19);
            picture.Set(x, y, grey, grey, grey);
            // CellIndex takes the row first, while Set takes x first.
            expected[CellIndex(y, x)] = static_cast<unsigned char>(height);
        }
    EXPECT_EQ(picture.Heights(), expected);
}

TEST(PictureHeightsTest, PixelsAcrossAreaEdgesCountByTheirShareInside)
{
    // 7 pixels over 5 areas: area 0 holds pixel 0 and 2/5 of pixel 1. A white pixel 1 on black
    // gives area 0 a mean of 255 x 0.4 / 1.4 = 72.9 -> 5.4 -> 5; area 1 holds 3/5 of pixel 1
    // and 4/5 of pixel 2 (black): 255 x 0.6 / 1.4 = 109.3 -> 8.1 -> 8.
    MadePicture picture(7, 1);
    picture.Set(1, 0, 255, 255, 255);
    const HeightGrid heights = picture.Heights();
    // The picture is one pixel high, so each row of cells covers a fifth of that same pixel and
    // all rows must agree.
    for (int row = 0; row < GRID_SIZE; ++row)
    {
        EXPECT_EQ(heights[CellIndex(row, 0)], 5) << "row " << row;
        EXPECT_EQ(heights[CellIndex(row, 1)], 8) << "row " << row;
        // Area 2 runs from 2.8 to 4.2, clear of the white pixel, which ends at 2.
        EXPECT_EQ(heights[CellIndex(row, 2)], 0) << "row " << row;
    }
}

TEST(PictureHeightsTest, AMeanHalfWayBetweenTwoHeightsGoesUp)
{
    // Each area is two pixels, black and white: mean 127.5, x 19 / 255 = 9.5 exactly.
    MadePicture picture(10, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 1; x < 10; x += 2)
            picture.Set(x, y, 255, 255, 255);
    // A mean even slightly under 127.5 would give 9, so the sums must not lose anything on the way
    // to the tie.
    EXPECT_EQ(picture.Heights(), Filled(10));
}

TEST(PictureHeightsTest, AlphaAndTheMaskLayThePictureOverBlack)
{
    MadePicture picture(3, 3);
    picture.Fill(255, 255, 255);
    // Each area spans 0.6 of a pixel here, but with all pixels alike the shares do not affect the
    // mean.
    picture.alpha.assign(9, 128); // 255 x 128 / 255 = 128 -> 9.54 -> 10
    EXPECT_EQ(picture.Heights(), Filled(10));
    picture.alpha.assign(9, 0);
    EXPECT_EQ(picture.Heights(), Filled(0));

    MadePicture masked(1, 1);
    masked.Fill(255, 255, 255);
    // The pixel has the mask's colour, so it counts as black although it is white.
    EXPECT_EQ(masked.Heights(std::array<unsigned char, 3>{255, 255, 255}), Filled(0));
    // This mask differs from the pixel in green alone, which is enough to leave the pixel showing.
    EXPECT_EQ(masked.Heights(std::array<unsigned char, 3>{255, 0, 255}), Filled(19));
}
