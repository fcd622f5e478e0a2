// Feeds arbitrary bytes, as clipboard text, through the paste reader. Its verdict must match the
// accepted forms written out here on their own: a 5 x 5 block by regular expressions, or the
// lines of a height file; more than 1 MiB never. What it accepts, Copy writes back the same.
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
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

// A whole number with an optional sign, as a height from 0 to 19.
std::optional<unsigned char> Height(const std::string& number)
{
    std::size_t at = number[0] == '+' || number[0] == '-' ? 1 : 0;
    const bool negative = number[0] == '-';
    while (at + 1 < number.size() && number[at] == '0')
        ++at;
    const std::string digits = number.substr(at);
    if (digits.size() > 2)
        return std::nullopt;
    const int value = std::stoi(digits);
    if (value > 19 || (negative && value != 0))
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::vector<std::string> Split(const std::string& text, bool loneCrEnds)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t k = 0; k < text.size(); ++k)
    {
        const char c = text[k];
        if (c == '\n' || (loneCrEnds && c == '\r'))
        {
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                ++k;
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    if (!line.empty() || !loneCrEnds)
        lines.push_back(line);
    return lines;
}

std::optional<HeightGrid> Block(const std::string& text)
{
    // Only a CR before an LF ends a line with it; the last line has no LF after it.
    std::vector<std::string> lines = Split(text, false);
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (!lines[k].empty() && lines[k].back() == '\r')
            lines[k].pop_back();
    const std::regex blank("[ \t]*");
    while (!lines.empty() && std::regex_match(lines.front(), blank))
        lines.erase(lines.begin());
    while (!lines.empty() && std::regex_match(lines.back(), blank))
        lines.pop_back();
    if (lines.size() != 5)
        return std::nullopt;

    const std::string number = "([+-]?[0-9]+)";
    const std::string separator = "(?:[ \t]*[,;][ \t]*|[ \t]+)";
    const std::regex row("[ \t]*" + number + separator + number + separator + number + separator +
                         number + separator + number + separator + "?");
    HeightGrid grid{};
    for (std::size_t r = 0; r < 5; ++r)
    {
        std::smatch match;
        if (!std::regex_match(lines[r], match, row))
            return std::nullopt;
        for (std::size_t c = 0; c < 5; ++c)
        {
            const std::optional<unsigned char> height = Height(match[c + 1]);
            if (!height)
                return std::nullopt;
            grid[r * 5 + c] = *height;
        }
    }
    return grid;
}

std::optional<HeightGrid> HeightFile(const std::string& text)
{
    const std::vector<std::string> lines = Split(text, true);
    if (lines.size() != 25)
        return std::nullopt;
    const std::regex line("[ \t\v\f]*([+-]?[0-9]+)");
    HeightGrid grid{};
    for (std::size_t k = 0; k < 25; ++k)
    {
        std::smatch match;
        if (!std::regex_match(lines[k], match, line))
            return std::nullopt;
        const std::optional<unsigned char> height = Height(match[1]);
        if (!height)
            return std::nullopt;
        grid[k] = *height;
    }
    return grid;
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
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, PAD_MARKER.size(), PAD_MARKER) == 0)
    {
        bytes = "1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\n";
        bytes += std::string(MAX_PASTE_BYTES + 1 - bytes.size(), '\n');
        Require(!ParsePastedHeights(wxString::FromUTF8(bytes.data(), bytes.size())),
                "text past the limit was read");
        return 0;
    }

    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    const bool decoded = bytes.empty() || !text.empty();
    std::optional<HeightGrid> expected;
    if (decoded)
        expected = Block(bytes);
    if (decoded && !expected)
        expected = HeightFile(bytes);

    const std::optional<HeightGrid> heights = ParsePastedHeights(text);
    Require(heights.has_value() == expected.has_value(), "the reader and the forms disagree");
    if (!heights)
        return 0;
    Require(*heights == *expected, "the reader read other heights than the forms say");
    Require(ParsePastedHeights(wxString::FromUTF8(FormatCopiedHeights(*heights))) == heights,
            "what Copy writes does not paste back");
    return 0;
}
