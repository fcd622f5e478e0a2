#include "editor/height_file.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

std::optional<HeightGrid> ParseHeightLines(const std::vector<wxString>& lines)
{
    if (lines.size() != CELL_COUNT)
        return std::nullopt;

    HeightGrid heights{};
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        long value = 0;
        // ToLong can write to value even when it refuses: only its result counts.
        if (!lines[i].ToLong(&value, 10) || value < 0 || value >= HEIGHT_LEVELS)
            return std::nullopt;
        heights[i] = static_cast<unsigned char>(value);
    }
    return heights;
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
    const HeightFileContents cannotRead{HeightFileStatus::CannotRead, {}};
    const HeightFileContents invalid{HeightFileStatus::Invalid, {}};

    // Only regular files: a FIFO or a device could block or never end.
    if (!wxFileExists(path))
        return cannotRead;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize)
        return cannotRead;
    if (size.GetValue() > MAX_HEIGHT_FILE_BYTES)
        return invalid;

    wxTextFile file;
    {
        wxLogNull quiet; // the caller shows its own message; a second box would stack over it
        if (!file.Open(path, wxConvAuto()))
            return cannotRead;
    }
    // The reader reports success with no lines when it cannot decode the bytes at all.
    if (file.GetLineCount() == 0 && size > 0)
        return cannotRead;

    std::vector<wxString> lines;
    lines.reserve(file.GetLineCount());
    for (std::size_t i = 0; i < file.GetLineCount(); ++i)
        lines.push_back(file[i]);
    file.Close();

    const std::optional<HeightGrid> heights = ParseHeightLines(lines);
    if (!heights)
        return invalid;
    return {HeightFileStatus::Ok, *heights};
}
