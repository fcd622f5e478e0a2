// The height file: 25 decimal heights from 0 to 19, one per line, row by row.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

#include "viewer/height_grid.h"

// Larger files are refused; a real height file is at most 100 bytes.
constexpr unsigned long long MAX_HEIGHT_FILE_BYTES = 1024ULL * 1024ULL;

// One line's height by the rule below, or nothing when the line is not one.
std::optional<unsigned char> ParseHeightLine(const wxString& line);

// The 25 heights the lines describe, or nothing when they are not a valid height file. Each
// line is one whole base-10 integer: leading blanks, a sign and leading zeros are allowed,
// anything after the digits is not, a NUL byte included.
std::optional<HeightGrid> ParseHeightLines(const std::vector<wxString>& lines);

// Decoded text split into lines as the toolkit's text file reader splits it: LF, CR LF and a
// lone CR each end a line; a line end after the last line adds no line.
std::vector<wxString> SplitLines(const wxString& text);

// The exact bytes a height file holds: each height in decimal followed by CR LF.
std::string FormatHeightFile(const HeightGrid& heights);

enum class HeightFileStatus
{
    Ok,
    CannotRead, // missing, not a regular file, unreadable or undecodable
    Invalid,    // readable, but not 25 valid heights (or far too large to be a height file)
};

struct HeightFileContents
{
    HeightFileStatus status;
    HeightGrid heights; // meaningful only when status is Ok
};

// Reads a height file, never more than one byte past the size limit whatever size the file
// claims, and judges its bytes as ReadHeightBytes does. Logs nothing; the caller reports
// failures.
HeightFileContents ReadHeightFile(const wxString& path);

// Judges a height file's bytes: the toolkit decodes them (byte-order marks, UTF-8) and they are
// split into lines (LF, CR LF, lone CR). More bytes than the size limit are Invalid.
HeightFileContents ReadHeightBytes(const std::string& bytes);
