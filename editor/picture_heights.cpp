#include "editor/picture_heights.h"

#include <wx/file.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "editor/file_messages.h"

#if TEVUN_JPEG
#include <jpeglib.h>
#include <jerror.h>
#endif

namespace
{
// The largest file read at all: a picture within the limits, stored as plainly as BMP stores
// it, fits with room to spare.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{320} * 1024 * 1024;
constexpr std::size_t READ_CHUNK = std::size_t{1024} * 1024;
// The most of a file held while its headers are walked.
constexpr std::size_t HEADER_WINDOW = std::size_t{64} * 1024;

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

// Where the headers are read from: the file itself, a window of it at a time, or bytes already
// in memory. Nothing when the bytes asked for are not all there.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual bool Read(std::uint64_t at, unsigned char* out, std::size_t count) = 0;

    std::optional<unsigned char> Byte(std::uint64_t at)
    {
        unsigned char byte = 0;
        if (!Read(at, &byte, 1))
            return std::nullopt;
        return byte;
    }
};

class MemorySource : public ByteSource
{
public:
    MemorySource(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    bool Read(std::uint64_t at, unsigned char* out, std::size_t count) override
    {
        if (at > m_size || count > m_size - at)
            return false;
        std::memcpy(out, m_bytes + at, count);
        return true;
    }

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
};

// A file read a window at a time, seeking over what the headers say to skip.
class FileSource : public ByteSource
{
public:
    explicit FileSource(wxFile& file) : m_file(file) {}

    bool Read(std::uint64_t at, unsigned char* out, std::size_t count) override
    {
        if (count > HEADER_WINDOW)
            return false;
        if (at < m_start || at + count > m_start + m_window.size())
        {
            if (at > static_cast<std::uint64_t>(std::numeric_limits<wxFileOffset>::max()) ||
                m_file.Seek(static_cast<wxFileOffset>(at)) == wxInvalidOffset)
                return false;
            m_window.resize(HEADER_WINDOW);
            const ssize_t got = m_file.Read(m_window.data(), HEADER_WINDOW);
            m_window.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            m_start = at;
            if (count > m_window.size())
                return false;
        }
        std::memcpy(out, m_window.data() + (at - m_start), count);
        return true;
    }

private:
    wxFile& m_file;
    std::vector<unsigned char> m_window;
    std::uint64_t m_start = 0;
};

std::optional<PictureHeader> PngHeader(ByteSource& source)
{
    // The signature, then IHDR, which must come first.
    std::array<unsigned char, 24> bytes{};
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
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // no length of their own
        {
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian16(bytes.data() + 2);
        if (length < 2)
            return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
        {
            if (!source.Read(at, bytes.data(), bytes.size()))
                return std::nullopt;
            return Sized(PictureFormat::Jpeg, BigEndian16(bytes.data() + 7),
                         BigEndian16(bytes.data() + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) // the end, or image data before any frame
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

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
    const auto side = [](std::int32_t v)
    { return static_cast<std::uint32_t>(v < 0 ? -static_cast<std::int64_t>(v) : v); };
    return Sized(PictureFormat::Bmp, side(width), side(height));
}

// Skips a run of GIF sub-blocks; the position after the terminator, or nothing if cut short.
std::optional<std::uint64_t> SkipSubBlocks(ByteSource& source, std::uint64_t at)
{
    while (const std::optional<unsigned char> length = source.Byte(at))
    {
        at += 1 + std::uint64_t{*length};
        if (*length == 0)
            return at;
    }
    return std::nullopt;
}

// `firstData`, where given, is set to where the first frame's data begins (its codes' size).
std::optional<PictureHeader> GifHeader(ByteSource& source, std::uint64_t* firstData = nullptr)
{
    constexpr std::size_t SCREEN_END = 13;
    std::array<unsigned char, SCREEN_END> screen{};
    if (!source.Read(0, screen.data(), screen.size()))
        return std::nullopt;
    PictureHeader header = Sized(PictureFormat::Gif, LittleEndian16(screen.data() + 6),
                                 LittleEndian16(screen.data() + 8));
    header.pixels = 0;
    std::uint64_t at = SCREEN_END;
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
        header.width = std::max(header.width, right);
        header.height = std::max(header.height, bottom);
        header.pixels += static_cast<std::uint64_t>(LittleEndian16(frame.data() + 5)) *
                         LittleEndian16(frame.data() + 7);
        const unsigned char flags = frame[9];
        at += frame.size();
        if ((flags & 0x80) != 0)
            at += std::uint64_t{3} * (std::uint64_t{2} << (flags & 0x07));
        if (firstData != nullptr && !frames)
            *firstData = at;
        frames = true;
        const std::optional<std::uint64_t> next = SkipSubBlocks(source, at + 1);
        if (!next)
            break;
        at = *next;
    }
    if (!frames)
        header.pixels = static_cast<std::uint64_t>(header.width) * header.height;
    return header;
}

// How many pixels a GIF frame's data at `at` gives, its codes followed without keeping what they
// stand for: a frame whose data ends early, but in good order, gives fewer than it covers, which
// the toolkit's reader does not tell.
std::uint64_t GifFramePixels(ByteSource& source, std::uint64_t at)
{
    const std::optional<unsigned char> least = source.Byte(at++);
    if (!least || *least < 1 || *least > 11)
        return 0;
    const unsigned clear = 1u << *least;
    std::array<std::uint32_t, 4096> length{};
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
        if (code == clear)
        {
            width = *least + 1u;
            next = clear + 2;
            previous = NONE;
            continue;
        }
        if (code == clear + 1 || code > next || (previous == NONE && code >= clear))
            return pixels;
        if (previous != NONE && next < length.size())
        {
            // The new entry is the previous string and one more pixel.
            length[next] = length[previous] + 1;
            if (++next == 1u << width && width < 12)
                ++width;
        }
        pixels += length[code];
        previous = code;
    }
}

std::optional<PictureHeader> HeaderFrom(ByteSource& source)
{
    // The signature alone decides which headers are read; anything else is refused at once.
    std::array<unsigned char, 8> start{};
    std::size_t known = 0;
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
        return GifHeader(source);
    return std::nullopt;
}

#if TEVUN_JPEG
struct JpegErrors
{
    jpeg_error_mgr manager; // first, so that the decoder's pointer to it is one to the whole
    std::jmp_buf failed;
};

extern "C" void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// A warning that the data is damaged or ends early ends the decoding as an error does: the
// decoder would go on and fill what it could not read with grey. Only notes on the headers, and
// bytes to spare once every scan is read, are let pass.
extern "C" void OnJpegMessage(j_common_ptr info, int level)
{
    const jpeg_error_mgr& errors = *info->err;
    const bool harmless =
        level >= 0 || errors.msg_code == JWRN_JFIF_MAJOR || errors.msg_code == JWRN_ADOBE_XFORM ||
        (errors.msg_code == JWRN_EXTRANEOUS_DATA && errors.msg_parm.i[1] == JPEG_EOI);
    if (!harmless)
        OnJpegError(info);
}

// Decoded as the toolkit's own reader decodes, with the same library and settings, so that the
// pixels are the same; but the decoder's warnings are heard, which that reader discards.
bool DecodeJpeg(const std::vector<unsigned char>& bytes, wxImage& image)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    if (setjmp(errors.failed) != 0)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.out_color_space == JCS_CMYK || info.out_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (!image.Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                      false))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const JDIMENSION width = info.output_width;
    const JDIMENSION stride = width * (cmyk ? 4 : 3);
    // From the decoder's own pool, which goes with it when an error jumps out.
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, stride, 1);
    unsigned char* out = image.GetData();
    while (info.output_scanline < info.output_height)
    {
        jpeg_read_scanlines(&info, row, 1);
        if (!cmyk)
        {
            std::memcpy(out, row[0], stride);
            out += stride;
            continue;
        }
        // Inverted CMYK, as Adobe writes it, turned into RGB as the toolkit turns it.
        const unsigned char* ink = row[0];
        for (JDIMENSION x = 0; x < width; ++x, ink += 4, out += 3)
        {
            for (int c = 0; c < 3; ++c)
            {
                const int value = (255 - ink[3]) + ink[3] * (255 - ink[c]) / 255;
                out[c] = static_cast<unsigned char>(value > 255 ? 0 : 255 - value);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
#endif

// A decoded picture, and where it lies on the picture it is part of: a GIF's first frame has
// its own place on the GIF's screen, and what it leaves uncovered is transparent.
struct Decoded
{
    wxImage image;
    wxPoint at;
    wxSize canvas;
};

std::optional<Decoded> Decode(PictureFormat format, const std::vector<unsigned char>& bytes)
{
    Decoded decoded;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    switch (format)
    {
    case PictureFormat::Png:
        if (!wxPNGHandler().LoadFile(&decoded.image, stream, false, 0))
            return std::nullopt;
        break;
    case PictureFormat::Bmp:
        if (!wxBMPHandler().LoadFile(&decoded.image, stream, false, 0))
            return std::nullopt;
        break;
    case PictureFormat::Jpeg:
#if TEVUN_JPEG
        if (!DecodeJpeg(bytes, decoded.image))
            return std::nullopt;
        break;
#else
        return std::nullopt;
#endif
    case PictureFormat::Gif:
    {
#if wxUSE_GIF
        // Cut short, the decoder still gives what it read: that is refused like any error.
        wxGIFDecoder decoder;
        if (decoder.LoadGIF(stream) != wxGIF_OK || decoder.GetFrameCount() == 0 ||
            !decoder.ConvertToImage(0, &decoded.image))
            return std::nullopt;
        MemorySource source(bytes.data(), bytes.size());
        std::uint64_t firstData = 0;
        const wxSize frame = decoder.GetFrameSize(0);
        if (!GifHeader(source, &firstData) ||
            GifFramePixels(source, firstData) <
                static_cast<std::uint64_t>(frame.x) * static_cast<std::uint64_t>(frame.y))
            return std::nullopt;
        decoded.at = decoder.GetFramePosition(0);
        decoded.canvas = decoder.GetAnimationSize();
        break;
#else
        return std::nullopt;
#endif
    }
    }
    if (!decoded.image.IsOk())
        return std::nullopt;
    if (decoded.canvas.x <= 0 || decoded.canvas.y <= 0)
        decoded.canvas = {decoded.at.x + decoded.image.GetWidth(),
                          decoded.at.y + decoded.image.GetHeight()};
    return decoded;
}

// The file's bytes from where it stands, up to the bound; nothing if it cannot be read.
std::optional<std::vector<unsigned char>> ReadBytes(wxFile& file, bool& tooLarge)
{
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
    MemorySource source(bytes, size);
    return HeaderFrom(source);
}

bool WithinPictureLimits(const PictureHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width <= MAX_IMPORTED_PICTURE_SIDE &&
           header.height <= MAX_IMPORTED_PICTURE_SIDE && header.pixels <= MAX_PICTURE_PIXELS;
}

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
    // The pixels' rows and columns that lie on the canvas.
    const int fromX = std::max(0, -picture.left);
    const int toX = std::min(picture.width, width - picture.left);
    const int fromY = std::max(0, -picture.top);
    const int toY = std::min(picture.height, height - picture.top);
    for (int py = fromY; py < toY; ++py)
    {
        const int y = picture.top + py;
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
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return {PictureStatus::CannotRead, {}};
    // The headers first, walked a window at a time: a file that is no picture, or one too
    // large, is refused before the rest of it is read.
    std::optional<PictureHeader> header;
    {
        FileSource source(file);
        header = HeaderFrom(source);
    }
    if (!header || !WithinPictureLimits(*header) || file.Seek(0) == wxInvalidOffset)
        return {PictureStatus::NotAPicture, {}};
    bool tooLarge = false;
    const std::optional<std::vector<unsigned char>> bytes = ReadBytes(file, tooLarge);
    if (!bytes)
        return {PictureStatus::CannotRead, {}};
    // The very bytes decoded are the ones whose header is checked: the file may have changed.
    const std::optional<PictureHeader> read = ReadPictureHeader(bytes->data(), bytes->size());
    if (tooLarge || !read || read->format != header->format || read->width != header->width ||
        read->height != header->height || read->pixels != header->pixels)
        return {PictureStatus::NotAPicture, {}};

    const std::optional<Decoded> decoded = Decode(read->format, *bytes);
    if (!decoded)
        return {PictureStatus::NotAPicture, {}};
    const wxImage& image = decoded->image;
    PicturePixels pixels{image.GetWidth(), image.GetHeight(), image.GetData(),
                         image.HasAlpha() ? image.GetAlpha() : nullptr, std::nullopt};
    if (image.HasMask())
        pixels.mask = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    pixels.left = decoded->at.x;
    pixels.top = decoded->at.y;
    pixels.canvasWidth = decoded->canvas.x;
    pixels.canvasHeight = decoded->canvas.y;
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
