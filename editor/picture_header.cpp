/*
 * Finds a picture's format, size and pixel count from its leading structures, and averages decoded
 * pixels into the grid of heights. ReadPictureHeader picks a parser by signature, and
 * WithinPictureLimits judges what the parser found. The parsers read through a ByteSource at
 * absolute offsets and keep nothing between calls; a failed read means no header, except in a GIF,
 * where what was counted so far stands. ReadGifHeader also tells where the first frame's data
 * begins, which is the position GifFramePixels starts from. HeightsFromPicture is separate and
 * works in whole numbers throughout.
 */
#include "editor/picture_header.h"

#include <algorithm>
#include <cstring>

namespace
{
std::uint32_t BigEndian16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0] << 8 | p[1]);
}

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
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

// Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass for a small
// picture.
PictureHeader Sized(PictureFormat format, std::uint32_t width, std::uint32_t height)
{
    return {format, width, height, static_cast<std::uint64_t>(width) * height};
}

std::optional<PictureHeader> PngHeader(ByteSource& source)
{
    // The signature, then IHDR, which must come first.
    std::array<unsigned char, 24> bytes{};
    // The signature takes 8 bytes and the chunk's length 4, so its type is at 12, the width at 16
    // and the height at 20. The caller has already checked the signature.
    if (!source.Read(0, bytes.data(), bytes.size()) ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Sized(PictureFormat::Png, BigEndian32(bytes.data() + 16),
                 BigEndian32(bytes.data() + 20));
}

std::optional<PictureHeader> JpegHeader(ByteSource& source)
{
    // Segment by segment to the first start of frame, which holds the size; each segment's own
    // length tells where the next begins.
    std::uint64_t at = 2;
    std::array<unsigned char, 9> bytes{};
    while (source.Read(at, bytes.data(), 4))
    {
        if (bytes[0] != 0xFF)
            return std::nullopt;
        const unsigned char marker = bytes[1];
        if (marker == 0xFF) // fill byte
        {
            // One byte on, not two: the second 0xFF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // no length of their own
        {
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian16(bytes.data() + 2);
        // The length counts its own two bytes, so anything less is malformed.
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC lie in the range but start no frame: they are the Huffman tables, a
        // reserved code and the arithmetic coding table.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
        {
            if (!source.Read(at, bytes.data(), bytes.size()))
                return std::nullopt;
            // After marker, length and one byte of precision, the height comes before the width.
            return Sized(PictureFormat::Jpeg, BigEndian16(bytes.data() + 7),
                         BigEndian16(bytes.data() + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) // the end, or image data before any frame
            return std::nullopt;
        // Adds the marker's two bytes, which the length leaves out: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// The info header follows the 14-byte file header and begins with its own size, which tells the
// two layouts apart. 26 bytes reach the end of the sides in both.
std::optional<PictureHeader> BmpHeader(ByteSource& source)
{
    constexpr std::size_t INFO = 14;
    std::array<unsigned char, INFO + 12> bytes{};
    if (!source.Read(0, bytes.data(), INFO + 4))
        return std::nullopt;
    const std::uint32_t infoSize = LittleEndian32(bytes.data() + INFO);
    if (!source.Read(0, bytes.data(), bytes.size()))
        return std::nullopt;
    if (infoSize == 12) // the OS/2 header: 16-bit sides
        return Sized(PictureFormat::Bmp, LittleEndian16(bytes.data() + 18),
                     LittleEndian16(bytes.data() + 20));
    // The height is negative for rows stored top first.
    const auto width = static_cast<std::int32_t>(LittleEndian32(bytes.data() + 18));
    const auto height = static_cast<std::int32_t>(LittleEndian32(bytes.data() + 22));
    // Negated in 64 bits, since -2147483648 has no positive counterpart in 32.
    const auto side = [](std::int32_t v)
    { return static_cast<std::uint32_t>(v < 0 ? -static_cast<std::int64_t>(v) : v); };
    return Sized(PictureFormat::Bmp, side(width), side(height));
}

// Skips a run of GIF sub-blocks; the position after the terminator, or nothing if cut short.
std::optional<std::uint64_t> SkipSubBlocks(ByteSource& source, std::uint64_t at)
{
    // Each block is a length byte and that many bytes. With 02 AA BB 00 at 100, the position goes
    // to 103, then to 104, which is returned.
    while (const std::optional<unsigned char> length = source.Byte(at))
    {
        at += 1 + std::uint64_t{*length};
        if (*length == 0)
            return at;
    }
    return std::nullopt;
}

} // namespace

bool MemorySource::Read(std::uint64_t at, unsigned char* out, std::size_t count)
{
    // Tested in two parts, as `at + count` could wrap; the subtraction is reached when `at` is
    // within the size and so cannot go below zero.
    if (at > m_size || count > m_size - at)
        return false;
    std::memcpy(out, m_bytes + at, count);
    return true;
}

// Walks the blocks without decoding and adds up the area of every frame, so many small frames
// count as much as one large one. Once the 13-byte screen header is read there is a result, even
// if the file is then cut short. `firstData` may be null and is left alone when no frame is found.
std::optional<PictureHeader> ReadGifHeader(ByteSource& source, std::uint64_t* firstData)
{
    constexpr std::size_t SCREEN_END = 13;
    std::array<unsigned char, SCREEN_END> screen{};
    if (!source.Read(0, screen.data(), screen.size()))
        return std::nullopt;
    PictureHeader header = Sized(PictureFormat::Gif, LittleEndian16(screen.data() + 6),
                                 LittleEndian16(screen.data() + 8));
    // The canvas area that Sized put here gives way to the sum over the frames.
    header.pixels = 0;
    std::uint64_t at = SCREEN_END;
    // The low three bits give the colour table's size: 7 means 2 << 7 = 256 colours of 3 bytes,
    // 768 bytes to skip.
    if ((screen[10] & 0x80) != 0)
        at += std::uint64_t{3} * (std::uint64_t{2} << (screen[10] & 0x07));
    bool frames = false;
    std::array<unsigned char, 10> frame{};
    while (const std::optional<unsigned char> block = source.Byte(at))
    {
        if (*block == 0x3B) // trailer
            break;
        if (*block == 0x21) // extension: a label, then sub-blocks
        {
            const std::optional<std::uint64_t> next = SkipSubBlocks(source, at + 2);
            if (!next)
                break;
            at = *next;
            continue;
        }
        if (*block != 0x2C || !source.Read(at, frame.data(), frame.size()))
            break;
        // A frame: its own size and place, as the reader allocates them.
        const std::uint32_t right =
            LittleEndian16(frame.data() + 1) + LittleEndian16(frame.data() + 5);
        const std::uint32_t bottom =
            LittleEndian16(frame.data() + 3) + LittleEndian16(frame.data() + 7);
        // A frame may reach past the canvas, which then grows: 8 pixels wide at left 5 on a canvas
        // of 10 makes the width 13.
        header.width = std::max(header.width, right);
        header.height = std::max(header.height, bottom);
        header.pixels += static_cast<std::uint64_t>(LittleEndian16(frame.data() + 5)) *
                         LittleEndian16(frame.data() + 7);
        const unsigned char flags = frame[9];
        at += frame.size();
        if ((flags & 0x80) != 0)
            at += std::uint64_t{3} * (std::uint64_t{2} << (flags & 0x07));
        // Past the frame's own colour table, at the byte holding the minimum code size.
        if (firstData != nullptr && !frames)
            *firstData = at;
        frames = true;
        // The one byte skipped is that code size; the sub-blocks of data follow it.
        const std::optional<std::uint64_t> next = SkipSubBlocks(source, at + 1);
        if (!next)
            break;
        at = *next;
    }
    // Without a frame the canvas area stands in, so the pixel limit still has something to judge.
    if (!frames)
        header.pixels = static_cast<std::uint64_t>(header.width) * header.height;
    return header;
}

// Counts the pixels a frame's LZW data really yields by following the codes and keeping the length
// of each string, not its pixels. `at` is the position of the minimum code size. The count ends at
// the end code, at an invalid code or where the data stops; a code size out of range gives 0.
std::uint64_t GifFramePixels(ByteSource& source, std::uint64_t at)
{
    const std::optional<unsigned char> least = source.Byte(at++);
    // With 11 the first codes are already 12 bits wide, the widest there are.
    if (!least || *least < 1 || *least > 11)
        return 0;
    const unsigned clear = 1u << *least;
    std::array<std::uint32_t, 4096> length{};
    // The codes below `clear` stand for one pixel each. For a code size of 2 these are 0 to 3,
    // then 4 clears, 5 ends, and 6 is the first entry to be added.
    std::fill_n(length.begin(), clear, 1u);
    unsigned width = *least + 1u;
    unsigned next = clear + 2;
    // No code yet after a clear code. Not an optional: GCC 12 at -O2 takes its value for unset.
    constexpr unsigned NONE = ~0u;
    unsigned previous = NONE;
    std::uint64_t pixels = 0;
    std::uint32_t bits = 0;
    unsigned held = 0;
    std::size_t left = 0; // in the current sub-block
    for (;;)
    {
        // Codes are packed lowest bit first and may run across bytes and sub-blocks. Fewer than 12
        // bits are held when a byte is added, so `bits` has ample room.
        while (held < width)
        {
            if (left == 0)
            {
                const std::optional<unsigned char> size = source.Byte(at++);
                if (!size || *size == 0)
                    return pixels;
                left = *size;
            }
            const std::optional<unsigned char> byte = source.Byte(at++);
            if (!byte)
                return pixels;
            --left;
            bits |= std::uint32_t{*byte} << held;
            held += 8;
        }
        const unsigned code = bits & ((1u << width) - 1);
        bits >>= width;
        held -= width;
        // The old lengths can stay in the table: a code above `next` is refused, so each entry is
        // written again before it can be used.
        if (code == clear)
        {
            width = *least + 1u;
            next = clear + 2;
            previous = NONE;
            continue;
        }
        // A code equal to `next` is valid: it names the entry about to be added just below.
        // Straight after a clear there is no previous string to build on, so a single-pixel code
        // must come first.
        if (code == clear + 1 || code > next || (previous == NONE && code >= clear))
            return pixels;
        // A full table takes no more entries, and the codes go on at 12 bits until the next clear.
        if (previous != NONE && next < length.size())
        {
            // The new entry is the previous string and one more pixel.
            length[next] = length[previous] + 1;
            // With 3-bit codes, adding entry 7 brings `next` to 8, which needs a fourth bit.
            if (++next == 1u << width && width < 12)
                ++width;
        }
        // After the table's update, since `code` may be the entry just added.
        pixels += length[code];
        previous = code;
    }
}

std::optional<PictureHeader> ReadPictureHeader(ByteSource& source)
{
    // The signature alone decides which headers are read; anything else is refused at once.
    std::array<unsigned char, 8> start{};
    std::size_t known = 0;
    // Byte by byte, so that a source shorter than 8 bytes still shows how many it has; each test
    // below first checks that enough were read.
    while (known < start.size() && source.Read(known, start.data() + known, 1))
        ++known;
    static constexpr unsigned char PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (known >= sizeof PNG && std::memcmp(start.data(), PNG, sizeof PNG) == 0)
        return PngHeader(source);
    if (known >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return JpegHeader(source);
    if (known >= 2 && start[0] == 'B' && start[1] == 'M')
        return BmpHeader(source);
    if (known >= 6 && (std::memcmp(start.data(), "GIF87a", 6) == 0 ||
                       std::memcmp(start.data(), "GIF89a", 6) == 0))
        return ReadGifHeader(source);
    return std::nullopt;
}

std::optional<PictureHeader> ReadPictureHeader(const unsigned char* bytes, std::size_t size)
{
    MemorySource source(bytes, size);
    return ReadPictureHeader(source);
}

// The pixel count is tested apart from the sides because a GIF's frames can add up to far more
// than its canvas.
bool WithinPictureLimits(const PictureHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width <= MAX_IMPORTED_PICTURE_SIDE &&
           header.height <= MAX_IMPORTED_PICTURE_SIDE && header.pixels <= MAX_PICTURE_PIXELS;
}

// Each cell gets the mean brightness of its fifth of the canvas by its fifth, a pixel across a
// border counting in both by its share. A canvas without area gives all zeros, which also keeps
// the divisions below from dividing by 0.
HeightGrid HeightsFromPicture(const PicturePixels& picture)
{
    HeightGrid heights{};
    // The areas divide the canvas; the pixels cover what of it they reach, and the rest is
    // transparent, so black.
    const int width = picture.canvasWidth > 0 ? picture.canvasWidth : picture.width;
    const int height = picture.canvasHeight > 0 ? picture.canvasHeight : picture.height;
    if (width <= 0 || height <= 0)
        return heights;

    // In fifths of a pixel, area k of a side n pixels long runs from k n to (k + 1) n and pixel
    // i from 5 i to 5 i + 5: their overlaps are whole numbers, and so is every sum below.
    const auto overlap = [](int area, int length, int pixel)
    {
        // On a side of 7, area 0 is 0 to 7 and area 1 is 7 to 14; pixel 1, from 5 to 10, gives 2
        // to the first and 3 to the second.
        const long long from =
            std::max<long long>(5LL * pixel, static_cast<long long>(area) * length);
        const long long to =
            std::min<long long>(5LL * pixel + 5, static_cast<long long>(area + 1) * length);
        return static_cast<std::uint64_t>(std::max<long long>(0, to - from));
    };
    const auto firstArea = [](int pixel, int length)
    { return std::min(GRID_SIZE - 1, 5 * pixel / length); };
    // Plus 4, not 5: a pixel that ends exactly on a border does not touch the next area. On a side
    // of 1, pixel 0 covers areas 0 to 4.
    const auto lastArea = [](int pixel, int length)
    { return std::min(GRID_SIZE - 1, (5 * pixel + 4) / length); };

    // Brightness in thousandths, times alpha: up to 255 000 x 255 a pixel.
    std::array<std::uint64_t, CELL_COUNT> sums{};
    std::array<std::uint64_t, GRID_SIZE> row{};
    // The pixels' rows and columns that lie on the canvas.
    const int fromX = std::max(0, -picture.left);
    // For pixels wholly off the canvas the end is not above the start, and the loops do not run.
    const int toX = std::min(picture.width, width - picture.left);
    const int fromY = std::max(0, -picture.top);
    const int toY = std::min(picture.height, height - picture.top);
    for (int py = fromY; py < toY; ++py)
    {
        const int y = picture.top + py;
        // A row of pixels is first summed across into five columns, then added to each area it
        // touches, weighted by its overlap in height.
        row.fill(0);
        for (int px = fromX; px < toX; ++px)
        {
            const int x = picture.left + px;
            const std::size_t i =
                static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(px);
            const unsigned char* rgb = picture.rgb + i * 3;
            if (picture.mask && rgb[0] == (*picture.mask)[0] && rgb[1] == (*picture.mask)[1] &&
                rgb[2] == (*picture.mask)[2])
                continue; // transparent over black
            // Without an alpha channel every pixel counts as opaque.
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
    // Doubling both sides of the fraction keeps the rounding half a whole number.
    const std::uint64_t twice = 2;
    for (int cell = 0; cell < CELL_COUNT; ++cell)
    {
        // An area is w by h in fifths, so its weights add up to w h. Opaque white gives sums of
        // 255 `whole`, hence (38 x 255 + 255) / 510 = 19.5, cut to 19, the top level; a mean of
        // 128 gives 5119 / 510, so 10.
        const std::uint64_t scaled = twice * (HEIGHT_LEVELS - 1) * sums[cell] + whole * 255u;
        heights[cell] = static_cast<unsigned char>(scaled / (twice * 255u * whole));
    }
    return heights;
}
