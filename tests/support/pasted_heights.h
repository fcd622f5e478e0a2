// Pasted text the toolkit has decoded already, read as heights as Paste Heights reads its bytes.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

#include "editor/clipboard_text.h"

inline std::optional<HeightGrid> ParsePastedHeights(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ParsePastedText(std::string(utf8.data(), utf8.length()));
}
