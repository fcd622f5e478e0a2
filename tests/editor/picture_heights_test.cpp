// A picture as heights: the header read before decoding, and the conversion on small made
// pictures.
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>
#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#ifndef __WINDOWS__
#include <unistd.h>
#endif

#include <memory>
#include <string>
#include <vector>

#include "editor/picture_heights.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"

namespace
{
using Bytes = std::vector<unsigned char>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v, bool big)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(v >> (big ? 24 - 8 * i : 8 * i));
}

void Put16(Bytes& b, std::size_t at, std::uint32_t v, bool big)
{
    b[at] = static_cast<unsigned char>(big ? v >> 8 : v);
    b[at + 1] = static_cast<unsigned char>(big ? v : v >> 8);
}

Bytes Png(std::uint32_t width, std::uint32_t height)
{
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(33);
    Put32(b, 16, width, true);
    Put32(b, 20, height, true);
    return b;
}

// A comment segment first, as cameras write theirs, then the frame.
Bytes Jpeg(std::uint32_t width, std::uint32_t height)
{
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F', 0xFF, 0xFE, 0, 5, 'h', 'i', '!'};
    const std::size_t sof = b.size();
    b.resize(sof + 11);
    b[sof] = 0xFF;
    b[sof + 1] = 0xC2;
    Put16(b, sof + 2, 11, true);
    b[sof + 4] = 8;
    Put16(b, sof + 5, height, true);
    Put16(b, sof + 7, width, true);
    return b;
}

Bytes Bmp(std::int32_t width, std::int32_t height)
{
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 40, false);
    Put32(b, 18, static_cast<std::uint32_t>(width), false);
    Put32(b, 22, static_cast<std::uint32_t>(height), false);
    return b;
}

// A screen, an extension, then frames of the given sizes, each with an empty data run.
Bytes Gif(std::uint32_t width, std::uint32_t height,
          const std::vector<std::pair<std::uint32_t, std::uint32_t>>& frames)
{
    Bytes b{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0};
    Put16(b, 6, width, false);
    Put16(b, 8, height, false);
    b.insert(b.end(), 6, 0); // global colour table of 2 entries
    b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
    for (const auto& [w, h] : frames)
    {
        const std::size_t at = b.size();
        b.resize(at + 10, 0);
        b[at] = 0x2C;
        Put16(b, at + 5, w, false);
        Put16(b, at + 7, h, false);
        b.insert(b.end(), {2, 1, 0, 0});
    }
    b.push_back(0x3B);
    return b;
}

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
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, Bytes>>{
             {"empty", {}},
             {"text", {'2', '\r', '\n'}},
             {"PNG cut in its header", Bytes(png.begin(), png.begin() + 20)},
             {"JPEG cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + 18)},
             {"BMP of two bytes", {'B', 'M'}},
             {"GIF of six bytes", {'G', 'I', 'F', '8', '9', 'a'}}})
        EXPECT_FALSE(Header(bytes)) << name;
    EXPECT_FALSE(WithinPictureLimits(*Header(Png(0, 10)))) << "no pixels";
}

namespace
{
struct MadePicture
{
    int width;
    int height;
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> alpha;

    MadePicture(int w, int h)
        : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
    {
    }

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
            const auto grey = static_cast<unsigned char>(height * 255 / 19);
            picture.Set(x, y, grey, grey, grey);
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
    for (int row = 0; row < GRID_SIZE; ++row)
    {
        EXPECT_EQ(heights[CellIndex(row, 0)], 5) << "row " << row;
        EXPECT_EQ(heights[CellIndex(row, 1)], 8) << "row " << row;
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
    EXPECT_EQ(picture.Heights(), Filled(10));
}

TEST(PictureHeightsTest, AlphaAndTheMaskLayThePictureOverBlack)
{
    MadePicture picture(3, 3);
    picture.Fill(255, 255, 255);
    picture.alpha.assign(9, 128); // 255 x 128 / 255 = 128 -> 9.54 -> 10
    EXPECT_EQ(picture.Heights(), Filled(10));
    picture.alpha.assign(9, 0);
    EXPECT_EQ(picture.Heights(), Filled(0));

    MadePicture masked(1, 1);
    masked.Fill(255, 255, 255);
    EXPECT_EQ(masked.Heights(std::array<unsigned char, 3>{255, 255, 255}), Filled(0));
    EXPECT_EQ(masked.Heights(std::array<unsigned char, 3>{255, 0, 255}), Filled(19));
}

TEST(PictureHeightsTest, ImportReportsFilesItCannotReadOrDecode)
{
    EXPECT_EQ(ImportPictureHeights("/nonexistent/picture.png").status, PictureStatus::CannotRead);
    EXPECT_EQ(PictureErrorText(PictureStatus::CannotRead, "a.png"),
              "Error opening a.png for reading.");
    EXPECT_EQ(PictureErrorText(PictureStatus::NotAPicture, "a.png"),
              "a.png is not a picture the editor can read.");
}

// Whole pictures imported from files: damaged ones refused, a GIF's frame placed on its screen,
// and headers read before the rest.
namespace
{
Bytes Encoded(wxImageHandler&& handler, wxImage image)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(handler.SaveFile(&image, out, false));
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Colour everywhere, so that every part of the data changes some cell.
wxImage Swirl(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7 + y * 3),
                         static_cast<unsigned char>(x * y), static_cast<unsigned char>(x ^ y));
    return image;
}

// A GIF of a two-colour palette, black and white, with one frame of `white` (a byte a pixel,
// 1 for white) at (left, top) on its screen. Its data is stored plainly: a clear code before
// every two pixels keeps the codes 3 bits wide.
Bytes TwoColourGif(int screenWidth, int screenHeight, int left, int top, int width, int height,
                   const std::vector<unsigned char>& white)
{
    Bytes b{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    Put16(b, 6, static_cast<std::uint32_t>(screenWidth), false);
    Put16(b, 8, static_cast<std::uint32_t>(screenHeight), false);
    const std::size_t frame = b.size();
    b.resize(frame + 10, 0);
    b[frame] = 0x2C;
    Put16(b, frame + 1, static_cast<std::uint32_t>(left), false);
    Put16(b, frame + 3, static_cast<std::uint32_t>(top), false);
    Put16(b, frame + 5, static_cast<std::uint32_t>(width), false);
    Put16(b, frame + 7, static_cast<std::uint32_t>(height), false);
    b.push_back(2); // the codes' least size
    Bytes data;
    unsigned bits = 0;
    int count = 0;
    const auto put = [&](unsigned code)
    {
        bits |= code << count;
        count += 3;
        while (count >= 8)
        {
            data.push_back(static_cast<unsigned char>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::size_t i = 0; i < white.size(); ++i)
    {
        if (i % 2 == 0)
            put(4); // clear
        put(white[i]);
    }
    put(5); // end
    if (count > 0)
        data.push_back(static_cast<unsigned char>(bits));
    for (std::size_t at = 0; at < data.size(); at += 255)
    {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        b.push_back(static_cast<unsigned char>(length));
        b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

class PictureFileTest : public testing::Test
{
protected:
    PictureImport Import(const Bytes& bytes, const wxString& name)
    {
        const wxString path = m_folder.Path(name);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        return ImportPictureHeights(path);
    }

    TempFolder m_folder;
};

// What the toolkit's own reader makes of the bytes, as heights.
HeightGrid ToolkitHeights(wxImageHandler&& handler, const Bytes& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    EXPECT_TRUE(handler.LoadFile(&image, in, false, 0));
    return HeightsFromPicture(
        {image.GetWidth(), image.GetHeight(), image.GetData(), nullptr, std::nullopt});
}

Bytes Cut(const Bytes& bytes, std::size_t size, const Bytes& ending = {})
{
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    cut.insert(cut.end(), ending.begin(), ending.end());
    return cut;
}

// PNG's end: an empty IEND chunk.
const Bytes PNG_END{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
} // namespace

TEST_F(PictureFileTest, PicturesWhoseDataIsDamagedOrEndsEarlyAreRefused)
{
    const wxImage swirl = Swirl(200, 200);
    std::vector<unsigned char> stripes(50 * 50);
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = static_cast<unsigned char>(i / 50 / 7 % 2);
    const Bytes gif = TwoColourGif(50, 50, 0, 0, 50, 50, stripes);
    // The toolkit's own GIF, its codes growing to 12 bits.
    wxImage quantized;
    wxPalette* palette = nullptr;
    ASSERT_TRUE(wxQuantize::Quantize(swirl, quantized, &palette, 256, nullptr,
                                     wxQUANTIZE_FILL_DESTINATION_IMAGE));
    const std::unique_ptr<wxPalette> owned(palette);
    quantized.SetPalette(*palette);
    const Bytes compressed = Encoded(wxGIFHandler(), quantized);
    const Bytes png = Encoded(wxPNGHandler(), swirl);
    const Bytes bmp = Encoded(wxBMPHandler(), swirl);
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases{
        {"png cut in its data", Cut(png, png.size() / 2)},
        {"png cut in its data, with its end after", Cut(png, png.size() / 2, PNG_END)},
        {"bmp cut in its rows", Cut(bmp, bmp.size() / 2)},
        {"gif cut in its data", Cut(gif, gif.size() / 2)},
        {"compressed gif cut in its data, with an empty block and the trailer after",
         Cut(compressed, compressed.size() - 1000, {0, 0x3B})},
        {"gif cut in its data, with its trailer after", Cut(gif, gif.size() / 2, {0x3B})},
        // After two whole blocks of data (header, palette and frame take 30 bytes).
        {"gif cut in its data, its blocks ended in good order", Cut(gif, 30 + 2 * 256, {0, 0x3B})},
    };
#if TEVUN_JPEG
    const Bytes jpeg = Encoded(wxJPEGHandler(), swirl);
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    cases.push_back({"jpeg cut in its scan", Cut(jpeg, jpeg.size() / 2)});
    cases.push_back({"jpeg cut in its scan, with its end marker after",
                     Cut(jpeg, jpeg.size() / 2, {0xFF, 0xD9})});
    cases.push_back({"jpeg cut just before its end marker", Cut(jpeg, jpeg.size() - 2)});
    // Whole, each imports as the toolkit's own reader reads it.
    const PictureImport whole = Import(jpeg, "whole.jpg");
    EXPECT_EQ(whole.status, PictureStatus::Ok);
    EXPECT_EQ(whole.heights, ToolkitHeights(wxJPEGHandler(), jpeg));
#endif
    for (const auto& [name, bytes] : {std::pair{"png", png}, std::pair{"bmp", bmp}})
        EXPECT_EQ(Import(bytes, wxString("whole.") + name).status, PictureStatus::Ok) << name;
    EXPECT_EQ(Import(gif, "whole.gif").status, PictureStatus::Ok);
    const PictureImport wholeGif = Import(compressed, "compressed.gif");
    EXPECT_EQ(wholeGif.status, PictureStatus::Ok);
    EXPECT_EQ(wholeGif.heights, ToolkitHeights(wxGIFHandler(), compressed));
    for (const Case& c : cases)
        EXPECT_EQ(Import(c.bytes, "cut").status, PictureStatus::NotAPicture) << c.name;
}

TEST_F(PictureFileTest, AGifsFirstFrameLiesWhereItsScreenPlacesIt)
{
    // A black screen of 100 x 100 and a white frame of 50 x 50 at (50, 50): the bottom right
    // quarter is white.
    const PictureImport quarter = Import(
        TwoColourGif(100, 100, 50, 50, 50, 50, std::vector<unsigned char>(2500, 1)), "quarter.gif");
    ASSERT_EQ(quarter.status, PictureStatus::Ok);
    const std::array<std::array<unsigned char, 5>, 5> rows{{{0, 0, 0, 0, 0},
                                                            {0, 0, 0, 0, 0},
                                                            {0, 0, 5, 10, 10},
                                                            {0, 0, 10, 19, 19},
                                                            {0, 0, 10, 19, 19}}};
    HeightGrid expected{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            expected[CellIndex(row, column)] = rows[row][column];
    EXPECT_EQ(quarter.heights, expected);
}

#ifndef __WINDOWS__
TEST_F(PictureFileTest, FilesThatAreNoPictureAreRefusedFromTheirFirstBytes)
{
    // Large files of zeros read in no time: they are sparse.
    const wxString zeros = m_folder.Path("zeros.png");
    WriteBytes(zeros, "");
    ASSERT_EQ(truncate(zeros.fn_str(), 400LL * 1024 * 1024), 0);
    for (const wxString& path : {zeros, wxString("/proc/self/pagemap")})
    {
        const unsigned long long before = BytesReadByThisThread();
        const wxStopWatch watch;
        EXPECT_EQ(ImportPictureHeights(path).status, PictureStatus::NotAPicture) << path;
        // One window of the file, and the count's own reading.
        EXPECT_LE(BytesReadByThisThread() - before, 65u * 1024) << path;
        EXPECT_LT(watch.Time(), 1000) << path;
    }
    wxRemoveFile(zeros);
}
#endif

#if TEVUN_JPEG
TEST_F(PictureFileTest, AJpegsHeadersAreWalkedOverLargeMetadata)
{
    // 4 MB of comments before the frame, each as long as a segment can be: the picture still
    // imports.
    const Bytes jpeg = Encoded(wxJPEGHandler(), Swirl(64, 48));
    Bytes comment(65535 + 2, 'x');
    comment[0] = 0xFF;
    comment[1] = 0xFE;
    Put16(comment, 2, 65535, true);
    Bytes large(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < 64; ++i)
        large.insert(large.end(), comment.begin(), comment.end());
    large.insert(large.end(), jpeg.begin() + 2, jpeg.end());
    const PictureImport imported = Import(large, "large.jpg");
    EXPECT_EQ(imported.status, PictureStatus::Ok);
    EXPECT_EQ(imported.heights, ToolkitHeights(wxJPEGHandler(), jpeg));

    // The same metadata before a frame too wide is refused from its header.
    const Bytes tooWide = Jpeg(20000, 10);
    Bytes claim(large.begin(), large.end() - static_cast<std::ptrdiff_t>(jpeg.size() - 2));
    claim.insert(claim.end(), tooWide.begin() + 2, tooWide.end());
    EXPECT_EQ(Import(claim, "wide.jpg").status, PictureStatus::NotAPicture);
}
#endif
