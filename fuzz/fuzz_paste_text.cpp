// Feeds arbitrary bytes, as clipboard text, through the paste reader. Its verdict must match the
// accepted forms written out here on their own, character by character: a 5 x 5 block, or the
// lines of a height file; a leading byte-order mark dropped; more than 1 MiB never. What it
// accepts, Copy writes back the same.
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/clipboard_text.h"

namespace
{
// An input that begins with this stands for text one byte past the limit: a valid block, then
// line feeds up to the limit and one more.
const std::string PAD_MARKER{"\0BIG", 4};

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "paste fuzzer: %s\n", what);
        std::abort();
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether `text` is UTF-8 throughout: what the toolkit's decoder takes.
bool IsUtf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[k]);
        std::size_t length = 0;
        unsigned long code = 0;
        if (lead < 0x80)
        {
            ++k;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            code = lead & 0x1FU;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            code = lead & 0x0FU;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            code = lead & 0x07U;
        }
        else
            return false;
        if (k + length > text.size())
            return false;
        for (std::size_t n = 1; n < length; ++n)
        {
            const auto next = static_cast<unsigned char>(text[k + n]);
            if ((next & 0xC0U) != 0x80U)
                return false;
            code = (code << 6U) | (next & 0x3FU);
        }
        const unsigned long least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        k += length;
    }
    return true;
}

// A whole number with an optional sign, as a height from 0 to 19; `number` is a sign or nothing,
// then one digit or more.
std::optional<unsigned char> Height(std::string_view number)
{
    const bool negative = number[0] == '-';
    std::size_t at = number[0] == '+' || number[0] == '-' ? 1 : 0;
    while (at + 1 < number.size() && number[at] == '0')
        ++at;
    const std::string_view digits = number.substr(at);
    if (digits.size() > 2)
        return std::nullopt;
    const int value =
        digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + digits[1] - '0';
    if (value > 19 || (negative && value != 0))
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

// The lines of `text`, each ended by LF, CR LF or a lone CR. With `keepLast`, what follows the
// last line end is a line even when empty.
std::vector<std::string_view> Lines(std::string_view text, bool keepLast)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
    {
        if (text[k] != '\n' && text[k] != '\r')
            continue;
        lines.push_back(text.substr(start, k - start));
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            ++k;
        start = k + 1;
    }
    if (keepLast || start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// A sign or nothing, then digits, from `at`; its length, or 0.
std::size_t NumberAt(std::string_view line, std::size_t at)
{
    std::size_t end = at;
    if (end < line.size() && (line[end] == '+' || line[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    return end > digits ? end - at : 0;
}

// Blanks with at most one comma or semicolon among them, from `at`; its length.
std::size_t SeparatorAt(std::string_view line, std::size_t at, bool& valid)
{
    std::size_t end = at;
    int marks = 0;
    while (end < line.size() && (IsBlank(line[end]) || line[end] == ',' || line[end] == ';'))
        marks += IsBlank(line[end++]) ? 0 : 1;
    valid = marks <= 1;
    return end - at;
}

// Leading blanks, five numbers with a separator between each two, one separator or nothing after.
bool Row(std::string_view line, HeightGrid& grid, std::size_t row)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    for (std::size_t column = 0; column < 5; ++column)
    {
        const std::size_t length = NumberAt(line, at);
        if (length == 0)
            return false;
        const std::optional<unsigned char> height = Height(line.substr(at, length));
        if (!height)
            return false;
        grid[row * 5 + column] = *height;
        at += length;
        bool valid = false;
        const std::size_t separator = SeparatorAt(line, at, valid);
        if (!valid || (separator == 0 && column < 4))
            return false;
        at += separator;
    }
    return at == line.size();
}

std::optional<HeightGrid> Block(std::string_view text)
{
    const auto blank = [](std::string_view line)
    {
        for (const char c : line)
            if (!IsBlank(c))
                return false;
        return true;
    };
    std::vector<std::string_view> lines = Lines(text, true);
    while (!lines.empty() && blank(lines.back()))
        lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && blank(lines[first]))
        ++first;
    if (lines.size() != first + 5)
        return std::nullopt;
    HeightGrid grid{};
    for (std::size_t row = 0; row < 5; ++row)
        if (!Row(lines[first + row], grid, row))
            return std::nullopt;
    return grid;
}

std::optional<HeightGrid> HeightFile(std::string_view text)
{
    const std::vector<std::string_view> lines = Lines(text, false);
    if (lines.size() != 25)
        return std::nullopt;
    HeightGrid grid{};
    for (std::size_t k = 0; k < 25; ++k)
    {
        std::string_view line = lines[k];
        while (!line.empty() && (IsBlank(line[0]) || line[0] == '\v' || line[0] == '\f'))
            line.remove_prefix(1);
        const std::size_t length = NumberAt(line, 0);
        if (length == 0 || length != line.size())
            return std::nullopt;
        const std::optional<unsigned char> height = Height(line);
        if (!height)
            return std::nullopt;
        grid[k] = *height;
    }
    return grid;
}

std::optional<HeightGrid> Expected(std::string_view bytes)
{
    if (bytes.size() > MAX_PASTE_BYTES)
        return std::nullopt;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (!IsUtf8(bytes))
        return std::nullopt;
    if (std::optional<HeightGrid> block = Block(bytes))
        return block;
    return HeightFile(bytes);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    Require(toolkit.IsOk(), "cannot start the toolkit's base library");
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, PAD_MARKER.size(), PAD_MARKER) == 0)
    {
        // Made once: a mebibyte for every input that asks for it would be most of the run.
        static const std::string padded = []
        {
            std::string text = "1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n";
            return text + std::string(MAX_PASTE_BYTES + 1 - text.size(), '\n');
        }();
        Require(!ParsePastedText(padded), "text past the limit was read");
        return 0;
    }

    const std::optional<HeightGrid> expected = Expected(bytes);
    const std::optional<HeightGrid> heights = ParsePastedText(bytes);
    Require(heights.has_value() == expected.has_value(), "the reader and the forms disagree");
    if (!heights)
        return 0;
    Require(*heights == *expected, "the reader read other heights than the forms say");
    Require(ParsePastedText(FormatCopiedHeights(*heights)) == heights,
            "what Copy writes does not paste back");
    return 0;
}
