// A picture file as heights, and what the error box says when it is not one.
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

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editor/picture_heights.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"
#include "tests/support/picture_bytes.h"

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
using Bytes = PictureBytes;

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
    std::vector<unsigned char> stripes(std::size_t{50} * 50);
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
