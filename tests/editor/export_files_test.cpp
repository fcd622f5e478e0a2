/*
 * Checks two exports by what they leave behind. Generated pictures go through EncodePng and back
 * through Decode, and size, colours and alpha must survive. WriteObj is aimed at a path a folder
 * occupies, to see what the failed export does to the material file beside it.
 */
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/export_files.h"
#include "editor/mesh_files.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/gui_test.h"

namespace
{
// Gives an invalid image for bytes the handler refuses, which the caller catches with IsOk(). The
// local handler needs no registering with wxImage, and the stream reads from `bytes` itself, so
// the string must outlive it.
wxImage Decode(const std::string& bytes)
{
    wxImage image;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxPNGHandler handler;
    if (!handler.LoadFile(&image, in, false))
        return {};
    return image;
}

// Every pixel different from its neighbours, so a row or a channel out of place shows.
wxImage Pattern(int width, int height, bool alpha)
{
    wxImage image(width, height, false);
    if (alpha)
        image.SetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The casts wrap past 255: in the 200x120 picture the last pixel's red is 199 * 7 +
            // 119 = 1512, stored as 232.
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7 + y),
                         static_cast<unsigned char>(y * 3), static_cast<unsigned char>(x ^ y));
            if (alpha)
                image.SetAlpha(x, y, static_cast<unsigned char>(x + y * 5));
        }
    return image;
}
} // namespace

TEST(ExportFilesTest, PngGivesBackTheSamePixels)
{
    const struct
    {
        int width;
        int height;
        bool alpha;
    } cases[] = {{1, 1, false}, {3, 2, true}, {200, 120, false}, {150, 150, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.alpha ? " RGBA" : " RGB"));
        const wxImage original = Pattern(c.width, c.height, c.alpha);
        const std::string png = EncodePng(original);
        // Bytes 24 and 25 are read next; they follow the 8-byte signature, the first chunk's
        // length and type, and the width and height, 4 bytes each.
        ASSERT_GT(png.size(), 26U);
        EXPECT_EQ(png[24], 8) << "8 bits a channel";
        EXPECT_EQ(png[25], c.alpha ? 6 : 2);
        const wxImage decoded = Decode(png);
        ASSERT_TRUE(decoded.IsOk());
        ASSERT_EQ(decoded.GetSize(), original.GetSize());
        const auto pixels = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
        EXPECT_TRUE(SameImage(decoded, original));
        // GetAlpha() is null without an alpha channel, so this must hold before memcmp.
        ASSERT_EQ(decoded.HasAlpha(), c.alpha);
        if (c.alpha)
        {
            EXPECT_EQ(0, std::memcmp(decoded.GetAlpha(), original.GetAlpha(), pixels));
        }
    }
}

TEST(ExportFilesTest, ObjThatCannotBeWrittenTakesBackOnlyAMaterialFileItMade)
{
    for (const bool materialsThere : {false, true})
    {
        SCOPED_TRACE(materialsThere ? "a material file there before" : "none there before");
        const TempFolder folder;
        ASSERT_TRUE(wxFileName::Mkdir(folder.Path("part.obj")));
        if (materialsThere)
            WriteBytes(folder.Path("part.mtl"), "old materials");
        const ExportResult result = WriteObj(folder.Path("part.obj"), MIXED_GRID);
        EXPECT_EQ(result.status, WriteStatus::CannotCreate);
        EXPECT_EQ(result.path, folder.Path("part.obj"));
        // A file that was there ends up with the new materials, not its old text; one this export
        // created is gone again.
        EXPECT_EQ(ReadBytes(folder.Path("part.mtl")), materialsThere ? FormatMtl() : "<missing>");
    }
}
