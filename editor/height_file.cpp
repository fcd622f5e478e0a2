#include "editor/height_file.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <cwchar>

#include "editor/file_system.h"

namespace
{
// Small enough that reading a file with no end costs little before the limit stops it.
constexpr std::size_t READ_CHUNK = std::size_t{64} * 1024;

struct FileBytes
{
    HeightFileStatus status; // Ok when `bytes` holds the whole file
    std::string bytes;
};

FileBytes ReadAtMostTheLimit(const wxString& path)
{
    // Only regular files: a FIFO or a device could block or never end. The type is checked again
    // on what was opened, since the path may name something else by then, and opening does not
    // wait for a FIFO's writer.
    if (!wxFileExists(path))
        return {HeightFileStatus::CannotRead, {}};
    wxFile file(OpenForReading(path));
    struct stat info
    {
    };
    if (!file.IsOpened() || fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return {HeightFileStatus::CannotRead, {}};
    if (static_cast<unsigned long long>(info.st_size) > MAX_HEIGHT_FILE_BYTES)
        return {HeightFileStatus::Invalid, {}};

    // The size is only a hint: files under /proc report 0 and go on without end, and any file
    // can grow after the check. The reading itself stops at the limit.
    std::string bytes;
    while (bytes.size() < MAX_HEIGHT_FILE_BYTES)
    {
        const std::size_t start = bytes.size();
        bytes.resize(start + std::min<std::size_t>(READ_CHUNK, MAX_HEIGHT_FILE_BYTES - start));
        const long count = ReadFromFile(file.fd(), &bytes[start], bytes.size() - start);
        if (count < 0)
            return {HeightFileStatus::CannotRead, {}};
        bytes.resize(start + static_cast<std::size_t>(count));
        if (count == 0)
            return {HeightFileStatus::Ok, bytes};
    }
    // One byte more makes the file too large. One that cannot even say whether there is more
    // (/proc/self/pagemap gives whole entries only) is no height file either.
    char more = 0;
    if (ReadFromFile(file.fd(), &more, 1) == 0)
        return {HeightFileStatus::Ok, bytes};
    return {HeightFileStatus::Invalid, {}};
}

// The toolkit's decoder yields nothing both for bytes it cannot decode and for a byte-order
// mark with nothing after it; only the second is a file with no lines.
bool IsByteOrderMarkAlone(const std::string& bytes)
{
    for (const wxBOM bom : {wxBOM_UTF32BE, wxBOM_UTF32LE, wxBOM_UTF16BE, wxBOM_UTF16LE, wxBOM_UTF8})
    {
        std::size_t size = 0;
        const char* mark = wxConvAuto::GetBOMChars(bom, &size);
        if (bytes == std::string(mark, size))
            return true;
    }
    return false;
}
} // namespace

std::optional<unsigned char> ParseHeightLine(const wxString& line)
{
    // ToLong reads the line as a C string, so it stops at a NUL: the digits before one
    // would pass for the whole line.
    if (std::wcslen(line.wc_str()) != line.length())
        return std::nullopt;
    long value = 0;
    // ToLong can write to value even when it refuses: only its result counts. Windows' C
    // library behind it also reads other scripts' digits (full-width ones): ASCII only.
    if (!line.IsAscii() || !line.ToLong(&value, 10) || value < 0 || value >= HEIGHT_LEVELS)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<HeightGrid> ParseHeightLines(const std::vector<wxString>& lines)
{
    if (lines.size() != CELL_COUNT)
        return std::nullopt;

    HeightGrid heights{};
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::optional<unsigned char> height = ParseHeightLine(lines[i]);
        if (!height)
            return std::nullopt;
        heights[i] = *height;
    }
    return heights;
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    auto lineStart = text.begin();
    for (auto p = text.begin(); p != text.end(); ++p)
    {
        if (*p != '\r' && *p != '\n')
            continue;
        lines.emplace_back(lineStart, p);
        if (*p == '\r' && p + 1 != text.end() && *(p + 1) == '\n')
            ++p;
        lineStart = p + 1;
    }
    if (lineStart != text.end())
        lines.emplace_back(lineStart, text.end());
    return lines;
}

std::string FormatHeightFile(const HeightGrid& heights)
{
    std::string text;
    for (const unsigned char height : heights)
    {
        text += std::to_string(height);
        text += "\r\n";
    }
    return text;
}

HeightFileContents ReadHeightFile(const wxString& path)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it

    const FileBytes file = ReadAtMostTheLimit(path);
    if (file.status != HeightFileStatus::Ok)
        return {file.status, {}};
    return ReadHeightBytes(file.bytes);
}

HeightFileContents ReadHeightBytes(const std::string& bytes)
{
    wxLogNull quiet;
    if (bytes.size() > MAX_HEIGHT_FILE_BYTES)
        return {HeightFileStatus::Invalid, {}};

    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    if (text.empty() && !bytes.empty() && !IsByteOrderMarkAlone(bytes))
        return {HeightFileStatus::CannotRead, {}};

    const std::optional<HeightGrid> heights = ParseHeightLines(SplitLines(text));
    if (!heights)
        return {HeightFileStatus::Invalid, {}};
    return {HeightFileStatus::Ok, *heights};
}
