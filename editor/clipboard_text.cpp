/*
 * Turns the grid into tab-separated text and pasted text back into a grid. Pasted text must pass a
 * size limit and decode as UTF-8, with a leading byte-order mark cut off first. It is then tried
 * as a block of rows and, failing that, as a height file's lines; both readings leave the numbers
 * to the height file's own parsers.
 */
#include "editor/clipboard_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "editor/height_file.h"

namespace
{
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBlankLine(const std::string& line)
{
    for (const char c : line)
        if (!IsBlank(c))
            return false;
    return true;
}

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// One block row: exactly 5 heights and the separators between them.
bool ParseRow(const std::string& line, HeightGrid& heights, int row)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    for (int column = 0; column < GRID_SIZE; ++column)
    {
        const std::size_t start = at;
        while (at < line.size() && IsNumberCharacter(line[at]))
            ++at;
        const std::optional<unsigned char> height =
            ParseHeightLine(wxString::FromAscii(line.substr(start, at - start).c_str()));
        // No number characters at all fails here, whatever the parser made of the empty text: in
        // "1,,2" the first comma is taken as the separator and column 1 starts on the second.
        if (at == start || !height)
            return false;
        heights[CellIndex(row, column)] = *height;

        // A separator: blanks, or one comma or semicolon with optional blanks around it.
        const std::size_t end = at;
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at < line.size() && (line[at] == ',' || line[at] == ';'))
        {
            ++at;
            while (at < line.size() && IsBlank(line[at]))
                ++at;
        }
        // The line may end only after the fifth height. Its separator has been passed by now, so
        // "1,2,3,4,5," is accepted too.
        if (at == line.size())
            return column == GRID_SIZE - 1;
        // Nothing was skipped, so something other than a separator stopped the number, as the dot
        // in "1.5" does.
        if (at == end)
            return false;
    }
    return false; // a sixth value
}

std::optional<HeightGrid> ParseBlock(const std::string& text)
{
    // A height file's line ends: LF, CR LF or a lone CR.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find_first_of("\r\n"); end != std::string::npos;
         end = text.find_first_of("\r\n", start))
    {
        lines.push_back(text.substr(start, end - start));
        // A CR as the very last character compares as one character against two, so it counts as a
        // lone CR.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    lines.push_back(text.substr(start));

    const auto hasContent = [](const std::string& line) { return !IsBlankLine(line); };
    const auto first = std::find_if(lines.begin(), lines.end(), hasContent);
    const auto last = std::find_if(lines.rbegin(), lines.rend(), hasContent).base();
    // When every line is blank, first is the end and last the beginning. Blank lines between rows
    // are counted, so five rows with one blank line among them span six and are refused.
    if (first >= last || last - first != GRID_SIZE)
        return std::nullopt;

    HeightGrid heights{};
    for (int row = 0; row < GRID_SIZE; ++row)
        if (!ParseRow(*(first + row), heights, row))
            return std::nullopt;
    return heights;
}
} // namespace

std::string FormatCopiedHeights(const HeightGrid& heights)
{
    std::string text;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            text += std::to_string(heights[CellIndex(row, column)]);
            text += column + 1 < GRID_SIZE ? '\t' : '\n';
        }
    return text;
}

std::optional<HeightGrid> ParsePastedText(const std::string& utf8)
{
    if (utf8.size() > MAX_PASTE_BYTES)
        return std::nullopt;
    // A height file may begin with one, and its text arrives with it.
    const std::size_t start = utf8.compare(0, UTF8_BOM.size(), UTF8_BOM) == 0 ? UTF8_BOM.size() : 0;
    const std::string text = utf8.substr(start);
    const wxString decoded = wxString::FromUTF8(text.data(), text.size());
    // A failed decoding gives an empty string, which means failure only if there was text to
    // decode.
    if (decoded.empty() && !text.empty())
        return std::nullopt; // not UTF-8
    if (std::optional<HeightGrid> block = ParseBlock(text))
        return block;
    return ParseHeightLines(SplitLines(decoded));
}
