// The clipboard on GTK, through GTK's own requests.
#include "editor/clipboard.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

namespace
{
GtkClipboard* Clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

void OfferText(GtkClipboard* /*clipboard*/, GtkSelectionData* data, guint /*info*/, gpointer text)
{
    const auto* utf8 = static_cast<const std::string*>(text);
    gtk_selection_data_set_text(data, utf8->data(), static_cast<gint>(utf8->size()));
}

void ForgetText(GtkClipboard* /*clipboard*/, gpointer text)
{
    std::unique_ptr<std::string> owned(static_cast<std::string*>(text));
}

// One request on its way: the handler, and whether the older form of text was asked for yet.
struct TextRequest
{
    ClipboardTextHandler done;
    bool askedLatin1 = false;
};

void OnTextReceived(GtkClipboard* clipboard, GtkSelectionData* data, gpointer pending)
{
    std::unique_ptr<TextRequest> request(static_cast<TextRequest*>(pending));
    const gint length = gtk_selection_data_get_length(data);
    if (length < 0 && !request->askedLatin1)
    {
        // No UTF-8 text: an older program may still offer Latin-1 text.
        request->askedLatin1 = true;
        gtk_clipboard_request_contents(clipboard, gdk_atom_intern_static_string("STRING"),
                                       OnTextReceived, request.release());
        return;
    }
    if (length < 0)
    {
        request->done(std::nullopt);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(data));
    std::string text(bytes, static_cast<std::size_t>(length));
    // Some owners end their text with a NUL, as C strings are ended.
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (request->askedLatin1)
    {
        const wxScopedCharBuffer utf8 =
            wxString(text.data(), wxConvISO8859_1, text.size()).utf8_str();
        text.assign(utf8.data(), utf8.length());
    }
    request->done(std::move(text));
}
} // namespace

bool WriteClipboardText(const std::string& utf8)
{
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);

    // GTK stamps the claim with the time of the event being handled: a program that took the
    // clipboard after that event keeps it.
    auto text = std::make_unique<std::string>(utf8);
    const bool taken = gtk_clipboard_set_with_data(Clipboard(), targets, static_cast<guint>(count),
                                                   OfferText, ForgetText, text.get()) != FALSE;
    gtk_target_table_free(targets, count);
    if (!taken)
        return false;
    static_cast<void>(text.release()); // ForgetText deletes it when the clipboard lets it go
    gtk_clipboard_set_can_store(Clipboard(), nullptr, 0);
    gtk_clipboard_store(Clipboard());
    return true;
}

void RequestClipboardText(ClipboardTextHandler done)
{
    auto request = std::make_unique<TextRequest>();
    request->done = std::move(done);
    gtk_clipboard_request_contents(Clipboard(), gdk_atom_intern_static_string("UTF8_STRING"),
                                   OnTextReceived, request.release());
}
