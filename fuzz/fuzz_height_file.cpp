// Feeds arbitrary bytes through the height-file reader, decoding and line splitting included.
// Whatever it accepts must save to text that reads back to the same heights; a file past the
// size limit is never accepted; and the reader agrees with the toolkit's own text file reader.
#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

wxString g_input;
wxString g_resaved;

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0)
    {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        std::abort();
    }
}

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
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    Require(toolkit.IsOk(), "cannot start the toolkit's base library");
    wxLog::EnableLogging(false); // the reader silences its own calls; nothing else should talk
    g_input = wxFileName::CreateTempFileName("tevun-fuzz-in");
    g_resaved = wxFileName::CreateTempFileName("tevun-fuzz-out");
    Require(!g_input.empty() && !g_resaved.empty(), "cannot create temporary files");
    std::atexit(
        []
        {
            wxRemoveFile(g_input);
            wxRemoveFile(g_resaved);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = FileBytes(data, size);
    WriteFile(g_input, bytes);
    const HeightFileContents contents = ReadHeightFile(g_input);
    if (bytes.size() > MAX_HEIGHT_FILE_BYTES)
    {
        Require(contents.status == HeightFileStatus::Invalid, "a file past the limit was read");
        return 0;
    }
    Require(contents.status == ToolkitReading(g_input, bytes),
            "the reader and the toolkit's text file reader disagree");
    if (contents.status != HeightFileStatus::Ok)
        return 0;

    for (const unsigned char height : contents.heights)
        Require(height < HEIGHT_LEVELS, "accepted a height out of range");

    const std::string text = FormatHeightFile(contents.heights);
    Require(text.size() >= 75 && text.size() <= 100, "saved text has the wrong size");
    WriteFile(g_resaved, text);
    const HeightFileContents again = ReadHeightFile(g_resaved);
    Require(again.status == HeightFileStatus::Ok, "saved text does not read back");
    Require(again.heights == contents.heights, "saved text reads back to other heights");
    return 0;
}
