// Feeds arbitrary bytes through the height-file reader, decoding and line splitting included.
// The reader must agree with a second, hand-written statement of the format's rule below, in
// its verdict and its heights; whatever it accepts must save to text that reads back to the
// same heights; and a file past the size limit is never accepted. Built as
// fuzz_height_file_toolkit, it also reads each input from a file and holds the reader to the
// toolkit's own text file reader, which splits lines its own way: slower, as it writes a file
// for every input.
#include <wx/convauto.h>
#include <wx/init.h>
#include <wx/log.h>
#ifdef TEVUN_FUZZ_TOOLKIT
#include <wx/filename.h>
#include <wx/textfile.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "editor/height_file.h"

namespace
{
// An input that begins with this stands for a file one byte past the size limit: leading zeros
// (which keep a first line a number), then the rest of the input. The fuzzer's own inputs are
// kept far smaller than the limit, and a file that is read to the limit costs too much time.
const std::string PAD_MARKER{"\0PAD", 4};

const std::vector<std::string> BYTE_ORDER_MARKS{
    "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", {"\0\0\xFE\xFF", 4}, {"\xFF\xFE\0\0", 4}};

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "height file fuzzer: %s\n", what);
        std::abort();
    }
}

std::string FileBytes(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, PAD_MARKER.size(), PAD_MARKER) != 0)
        return bytes;
    const std::string rest = bytes.substr(PAD_MARKER.size());
    return std::string(MAX_HEIGHT_FILE_BYTES + 1 - rest.size(), '0') + rest;
}

// The rule, stated again by hand: 25 lines, each ended by LF, CR LF or a lone CR, the last one's
// end optional; on each, optional blanks as the C library skips them (space, tab, vertical tab,
// form feed), an optional + (or a - before a zero), ASCII digits and nothing after them, for a
// value from 0 to 19.
std::optional<HeightGrid> RuleReading(const wxString& text)
{
    HeightGrid heights{};
    auto p = text.begin();
    const auto end = text.end();
    for (int line = 0; line < CELL_COUNT; ++line)
    {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f'))
            ++p;
        bool minus = false;
        if (p != end && (*p == '+' || *p == '-'))
        {
            minus = *p == '-';
            ++p;
        }
        int value = 0;
        int digits = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits)
            value = std::min(value * 10 + static_cast<int>(*p - '0'), 100);
        if (digits == 0 || value >= HEIGHT_LEVELS || (minus && value != 0))
            return std::nullopt;
        heights[line] = static_cast<unsigned char>(value);
        if (p == end)
        {
            if (line != CELL_COUNT - 1)
                return std::nullopt;
            break;
        }
        if (*p == '\r')
        {
            ++p;
            if (p != end && *p == '\n')
                ++p;
        }
        else if (*p == '\n')
        {
            ++p;
        }
        else
        {
            return std::nullopt;
        }
    }
    if (p != end)
        return std::nullopt;
    return heights;
}

// The verdict the rule gives the bytes, decoded as the toolkit decodes them.
HeightFileContents RuleVerdict(const std::string& bytes)
{
    if (bytes.size() > MAX_HEIGHT_FILE_BYTES)
        return {HeightFileStatus::Invalid, {}};
    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    // The decoder yields nothing for bytes it cannot decode as for a byte-order mark alone.
    if (text.empty() && !bytes.empty() &&
        std::find(BYTE_ORDER_MARKS.begin(), BYTE_ORDER_MARKS.end(), bytes) ==
            BYTE_ORDER_MARKS.end())
        return {HeightFileStatus::CannotRead, {}};
    const std::optional<HeightGrid> heights = RuleReading(text);
    return heights ? HeightFileContents{HeightFileStatus::Ok, *heights}
                   : HeightFileContents{HeightFileStatus::Invalid, {}};
}

#ifdef TEVUN_FUZZ_TOOLKIT
wxString g_input;

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    Require(file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                std::fclose(file) == 0,
            "cannot write the input file");
}

// What the toolkit's own text file reader makes of the file, judged by the same rules.
HeightFileStatus ToolkitReading(const wxString& path, const std::string& bytes)
{
    wxTextFile file;
    if (!file.Open(path, wxConvAuto()))
        return HeightFileStatus::CannotRead;
    std::vector<wxString> lines;
    for (std::size_t i = 0; i < file.GetLineCount(); ++i)
        lines.push_back(file[i]);
    // It reads bytes it cannot decode as no lines at all, as it reads a byte-order mark alone.
    if (lines.empty() && !bytes.empty() &&
        std::find(BYTE_ORDER_MARKS.begin(), BYTE_ORDER_MARKS.end(), bytes) ==
            BYTE_ORDER_MARKS.end())
        return HeightFileStatus::CannotRead;
    return ParseHeightLines(lines) ? HeightFileStatus::Ok : HeightFileStatus::Invalid;
}
#endif
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    Require(toolkit.IsOk(), "cannot start the toolkit's base library");
    wxLog::EnableLogging(false); // the reader silences its own calls; nothing else should talk
#ifdef TEVUN_FUZZ_TOOLKIT
    g_input = wxFileName::CreateTempFileName("tevun-fuzz-in");
    Require(!g_input.empty(), "cannot create a temporary file");
    std::atexit([] { wxRemoveFile(g_input); });
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = FileBytes(data, size);
#ifdef TEVUN_FUZZ_TOOLKIT
    WriteFile(g_input, bytes);
    const HeightFileContents contents = ReadHeightFile(g_input);
    if (bytes.size() <= MAX_HEIGHT_FILE_BYTES)
        Require(contents.status == ToolkitReading(g_input, bytes),
                "the reader and the toolkit's text file reader disagree");
#else
    const HeightFileContents contents = ReadHeightBytes(bytes);
#endif
    const HeightFileContents rule = RuleVerdict(bytes);
    Require(contents.status == rule.status, "the reader and the rule give other verdicts");
    if (contents.status != HeightFileStatus::Ok)
        return 0;
    Require(contents.heights == rule.heights, "the reader and the rule read other heights");

    const std::string text = FormatHeightFile(contents.heights);
    Require(text.size() >= 75 && text.size() <= 100, "saved text has the wrong size");
    const HeightFileContents again = ReadHeightBytes(text);
    Require(again.status == HeightFileStatus::Ok, "saved text does not read back");
    Require(again.heights == contents.heights, "saved text reads back to other heights");
    return 0;
}
