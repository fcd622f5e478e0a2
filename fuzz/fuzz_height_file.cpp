// Feeds arbitrary bytes through the height-file reader, decoding and line splitting included.
// Whatever it accepts must save to text that reads back to the same heights.
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/height_file.h"

namespace
{
wxString g_input;
wxString g_resaved;

void WriteFile(const wxString& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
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
    WriteFile(g_input, data, size);
    const HeightFileContents contents = ReadHeightFile(g_input);
    if (contents.status != HeightFileStatus::Ok)
        return 0;

    for (const unsigned char height : contents.heights)
        Require(height < HEIGHT_LEVELS, "accepted a height out of range");

    const std::string text = FormatHeightFile(contents.heights);
    Require(text.size() >= 75 && text.size() <= 100, "saved text has the wrong size");
    WriteFile(g_resaved, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const HeightFileContents again = ReadHeightFile(g_resaved);
    Require(again.status == HeightFileStatus::Ok, "saved text does not read back");
    Require(again.heights == contents.heights, "saved text reads back to other heights");
    return 0;
}
