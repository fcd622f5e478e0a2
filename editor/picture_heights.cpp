#include "editor/picture_heights.h"

#include <wx/file.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "editor/file_messages.h"

namespace
{
// The largest file read at all: a picture within the limits, stored as plainly as BMP stores
// it, fits with room to spare.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{320} * 1024 * 1024;
constexpr std::size_t READ_CHUNK = std::size_t{1024} * 1024;

std::uint32_t BigEndian16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0] << 8 | p[1]);
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t LittleEndian16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[1] << 8 | p[0]);
}

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[0]);
}

PictureHeader Sized(PictureFormat format, std::uint32_t width, std::uint32_t height)
{
    return {format, width, height, static_cast<std::uint64_t>(width) * height};
}

std::optional<PictureHeader> PngHeader(const unsigned char* bytes, std::size_t size)
{
    // The signature, then IHDR, which must come first.
    constexpr std::size_t IHDR_END = 24;
    if (size < IHDR_END || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Sized(PictureFormat::Png, BigEndian32(bytes + 16), BigEndian32(bytes + 20));
}

std::optional<PictureHeader> JpegHeader(const unsigned char* bytes, std::size_t size)
{
    // Segment by segment to the first start of frame, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= size)
    {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) // fill byte
        {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // no length of their own
        {
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian16(bytes + at + 2);
        if (length < 2)
            return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
        {
            if (at + 9 > size)
                return std::nullopt;
            return Sized(PictureFormat::Jpeg, BigEndian16(bytes + at + 7),
                         BigEndian16(bytes + at + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) // the end, or image data before any frame
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureHeader> BmpHeader(const unsigned char* bytes, std::size_t size)
{
    constexpr std::size_t INFO = 14;
    if (size < INFO + 4)
        return std::nullopt;
    const std::uint32_t infoSize = LittleEndian32(bytes + INFO);
    if (infoSize == 12) // the OS/2 header: 16-bit sides
    {
        if (size < INFO + 12)
            return std::nullopt;
        return Sized(PictureFormat::Bmp, LittleEndian16(bytes + 18), LittleEndian16(bytes + 20));
    }
    if (size < INFO + 12)
        return std::nullopt;
    // The height is negative for rows stored top first.
    const auto width = static_cast<std::int32_t>(LittleEndian32(bytes + 18));
    const auto height = static_cast<std::int32_t>(LittleEndian32(bytes + 22));
    const auto side = [](std::int32_t v)
    { return static_cast<std::uint32_t>(v < 0 ? -static_cast<std::int64_t>(v) : v); };
    return Sized(PictureFormat::Bmp, side(width), side(height));
}

// Skips a run of GIF sub-blocks; the position after the terminator, or nothing if cut short.
std::optional<std::size_t> SkipSubBlocks(const unsigned char* bytes, std::size_t size,
                                         std::size_t at)
{
    while (at < size)
    {
        const std::size_t length = bytes[at];
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return std::nullopt;
}

std::optional<PictureHeader> GifHeader(const unsigned char* bytes, std::size_t size)
{
    constexpr std::size_t SCREEN_END = 13;
    if (size < SCREEN_END)
        return std::nullopt;
    PictureHeader header =
        Sized(PictureFormat::Gif, LittleEndian16(bytes + 6), LittleEndian16(bytes + 8));
    header.pixels = 0;
    std::size_t at = SCREEN_END;
    if ((bytes[10] & 0x80) != 0)
        at += std::size_t{3} * (std::size_t{2} << (bytes[10] & 0x07));
    bool frames = false;
    while (at < size)
    {
        const unsigned char block = bytes[at];
        if (block == 0x3B) // trailer
            break;
        if (block == 0x21) // extension: a label, then sub-blocks
        {
            const std::optional<std::size_t> next = SkipSubBlocks(bytes, size, at + 2);
            if (!next)
                break;
            at = *next;
            continue;
        }
        if (block != 0x2C || at + 10 > size)
            break;
        // A frame: its own size and place, as the reader allocates them.
        const std::uint32_t right = LittleEndian16(bytes + at + 1) + LittleEndian16(bytes + at + 5);
        const std::uint32_t bottom =
            LittleEndian16(bytes + at + 3) + LittleEndian16(bytes + at + 7);
        header.width = std::max(header.width, right);
        header.height = std::max(header.height, bottom);
        header.pixels += static_cast<std::uint64_t>(LittleEndian16(bytes + at + 5)) *
                         LittleEndian16(bytes + at + 7);
        frames = true;
        const unsigned char flags = bytes[at + 9];
        at += 10;
        if ((flags & 0x80) != 0)
            at += std::size_t{3} * (std::size_t{2} << (flags & 0x07));
        const std::optional<std::size_t> next = SkipSubBlocks(bytes, size, at + 1);
        if (!next)
            break;
        at = *next;
    }
    if (!frames)
        header.pixels = static_cast<std::uint64_t>(header.width) * header.height;
    return header;
}

std::unique_ptr<wxImageHandler> HandlerFor(PictureFormat format)
{
    // The handlers this build of the toolkit has; none are registered globally.
    switch (format)
    {
    case PictureFormat::Png:
        return std::make_unique<wxPNGHandler>();
    case PictureFormat::Jpeg:
#if wxUSE_LIBJPEG
        return std::make_unique<wxJPEGHandler>();
#else
        return nullptr;
#endif
    case PictureFormat::Bmp:
        return std::make_unique<wxBMPHandler>();
    case PictureFormat::Gif:
#if wxUSE_GIF
        return std::make_unique<wxGIFHandler>();
#else
        return nullptr;
#endif
    }
    return nullptr;
}

// The file's bytes, up to the bound; nothing if it cannot be opened or read.
std::optional<std::vector<unsigned char>> ReadBytes(const wxString& path, bool& tooLarge)
{
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return std::nullopt;
    std::vector<unsigned char> bytes;
    tooLarge = false;
    for (;;)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + READ_CHUNK);
        const ssize_t got = file.Read(bytes.data() + at, READ_CHUNK);
        if (got < 0)
            return std::nullopt;
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            return bytes;
        if (bytes.size() > MAX_FILE_BYTES)
        {
            tooLarge = true; // files under /proc, for one, claim no size and never end
            return bytes;
        }
    }
}
} // namespace

std::optional<PictureHeader> ReadPictureHeader(const unsigned char* bytes, std::size_t size)
{
    static constexpr unsigned char PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof PNG && std::memcmp(bytes, PNG, sizeof PNG) == 0)
        return PngHeader(bytes, size);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return JpegHeader(bytes, size);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return BmpHeader(bytes, size);
    if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        return GifHeader(bytes, size);
    return std::nullopt;
}

bool WithinPictureLimits(const PictureHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width <= MAX_IMPORTED_PICTURE_SIDE &&
           header.height <= MAX_IMPORTED_PICTURE_SIDE && header.pixels <= MAX_PICTURE_PIXELS;
}

HeightGrid HeightsFromPicture(const PicturePixels& picture)
{
    HeightGrid heights{};
    const int width = picture.width;
    const int height = picture.height;
    if (width <= 0 || height <= 0)
        return heights;

    // In fifths of a pixel, area k of a side n pixels long runs from k n to (k + 1) n and pixel
    // i from 5 i to 5 i + 5: their overlaps are whole numbers, and so is every sum below.
    const auto overlap = [](int area, int length, int pixel)
    {
        const long long from =
            std::max<long long>(5LL * pixel, static_cast<long long>(area) * length);
        const long long to =
            std::min<long long>(5LL * pixel + 5, static_cast<long long>(area + 1) * length);
        return static_cast<std::uint64_t>(std::max<long long>(0, to - from));
    };
    const auto firstArea = [](int pixel, int length)
    { return std::min(GRID_SIZE - 1, 5 * pixel / length); };
    const auto lastArea = [](int pixel, int length)
    { return std::min(GRID_SIZE - 1, (5 * pixel + 4) / length); };

    // Brightness in thousandths, times alpha: up to 255 000 x 255 a pixel.
    std::array<std::uint64_t, CELL_COUNT> sums{};
    std::array<std::uint64_t, GRID_SIZE> row{};
    for (int y = 0; y < height; ++y)
    {
        row.fill(0);
        for (int x = 0; x < width; ++x)
        {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
            const unsigned char* rgb = picture.rgb + i * 3;
            if (picture.mask && rgb[0] == (*picture.mask)[0] && rgb[1] == (*picture.mask)[1] &&
                rgb[2] == (*picture.mask)[2])
                continue; // transparent over black
            const std::uint64_t alpha = picture.alpha != nullptr ? picture.alpha[i] : 255u;
            const std::uint64_t value = (299u * rgb[0] + 587u * rgb[1] + 114u * rgb[2]) * alpha;
            for (int column = firstArea(x, width); column <= lastArea(x, width); ++column)
                row[column] += overlap(column, width, x) * value;
        }
        for (int area = firstArea(y, height); area <= lastArea(y, height); ++area)
            for (int column = 0; column < GRID_SIZE; ++column)
                sums[CellIndex(area, column)] += overlap(area, height, y) * row[column];
    }

    // mean = sum / (w h 1000 255) on 0 to 255; height = floor(mean 19 / 255 + 1 / 2).
    const std::uint64_t whole =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 1000u * 255u;
    const std::uint64_t twice = 2;
    for (int cell = 0; cell < CELL_COUNT; ++cell)
    {
        const std::uint64_t scaled = twice * (HEIGHT_LEVELS - 1) * sums[cell] + whole * 255u;
        heights[cell] = static_cast<unsigned char>(scaled / (twice * 255u * whole));
    }
    return heights;
}

PictureImport ImportPictureHeights(const wxString& path)
{
    // Failures are the program's to report, in one box of its own.
    const wxLogNull quiet;
    bool tooLarge = false;
    const std::optional<std::vector<unsigned char>> bytes = ReadBytes(path, tooLarge);
    if (!bytes)
        return {PictureStatus::CannotRead, {}};
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes->data(), bytes->size());
    if (tooLarge || !header || !WithinPictureLimits(*header))
        return {PictureStatus::NotAPicture, {}};
    const std::unique_ptr<wxImageHandler> handler = HandlerFor(header->format);
    if (!handler)
        return {PictureStatus::NotAPicture, {}};

    // The very bytes whose header was checked are the ones decoded.
    wxMemoryInputStream stream(bytes->data(), bytes->size());
    wxImage image;
    if (!handler->LoadFile(&image, stream, false, 0) || !image.IsOk())
        return {PictureStatus::NotAPicture, {}};
    PicturePixels pixels{image.GetWidth(), image.GetHeight(), image.GetData(),
                         image.HasAlpha() ? image.GetAlpha() : nullptr, std::nullopt};
    if (image.HasMask())
        pixels.mask = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    return {PictureStatus::Ok, HeightsFromPicture(pixels)};
}

wxString PictureErrorText(PictureStatus status, const wxString& path)
{
    switch (status)
    {
    case PictureStatus::CannotRead:
        return ReadErrorText(HeightFileStatus::CannotRead, path);
    case PictureStatus::NotAPicture:
        return wxString::Format("%s is not a picture the editor can read.", path);
    case PictureStatus::Ok:
        break;
    }
    return {};
}
