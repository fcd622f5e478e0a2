// The grid as text on the clipboard: what Copy Heights writes and what Paste Heights reads.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

#include "viewer/height_grid.h"

// More pasted text than this (in UTF-8 bytes) is refused before it is parsed.
constexpr std::size_t MAX_PASTE_BYTES = std::size_t{1024} * 1024;

// Row 1 to row 5, one line each, the heights separated by tabs, each line ending in LF: a
// spreadsheet takes it as a 5 x 5 block.
std::string FormatCopiedHeights(const HeightGrid& heights);

// The heights in the UTF-8 text `utf8`, either as a 5 x 5 block or as a height file's text;
// nothing when it is neither, or when it is not UTF-8. A leading byte-order mark is dropped, and
// lines end as a height file's do (LF, CR LF or a lone CR). A block is 5 non-empty lines, blank
// lines around it ignored, of 5 heights each, every one read by the height file's line rule,
// separated by blanks or tabs or by one comma or semicolon with blanks around it; a line may end
// in one separator.
std::optional<HeightGrid> ParsePastedText(const std::string& utf8);
