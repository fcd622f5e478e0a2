// The clipboard on Windows, through the toolkit's.
#include "editor/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

bool WriteClipboardText(const std::string& utf8)
{
    wxLogNull quiet; // the caller shows its own box; the toolkit's would stack over it
    wxClipboardLocker clipboard;
    if (!clipboard)
        return false;
    wxTheClipboard->UsePrimarySelection(false);
    // The clipboard owns what it is given.
    if (!wxTheClipboard->SetData(
            std::make_unique<wxTextDataObject>(wxString::FromUTF8(utf8.data(), utf8.size()))
                .release()))
        return false;
    wxTheClipboard->Flush();
    return true;
}

void RequestClipboardText(ClipboardTextHandler done)
{
    // Windows' clipboard is read from this machine's memory, with no other program to wait for:
    // the toolkit's synchronous read is kept there.
    std::optional<std::string> utf8;
    {
        wxLogNull quiet;
        wxClipboardLocker clipboard;
        wxTheClipboard->UsePrimarySelection(false);
        wxTextDataObject text;
        if (!!clipboard && wxTheClipboard->IsSupported(wxDF_UNICODETEXT) &&
            wxTheClipboard->GetData(text))
        {
            // Windows' clipboard text ends at its first NUL; what the toolkit reads of it can
            // run on to the end of the memory block that holds it.
            const wxString whole = text.GetText();
            const wxScopedCharBuffer bytes = whole.utf8_str();
            utf8 = std::string(bytes.data(), bytes.length());
            utf8->erase(std::min(utf8->find('\0'), utf8->size()));
        }
    }
    done(std::move(utf8));
}
