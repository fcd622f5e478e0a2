// The clipboard's text, written and read. On GTK through GTK's own clipboard, whose requests do
// not hold the window still while another program answers (clipboard_gtk.cpp); on Windows
// through the toolkit's (clipboard_windows.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>

// Puts `utf8` on the clipboard (not the primary selection) and offers it to the desktop to keep
// once the program has ended. False when the clipboard could not be taken: on X11, when another
// program took it after the event that asked for the copy.
bool WriteClipboardText(const std::string& utf8);

// What the clipboard's owner answered: its text as UTF-8 bytes, or nothing when it holds no
// text or gave none.
using ClipboardTextHandler = std::function<void(std::optional<std::string> utf8)>;

// Asks for the clipboard's text and hands it to `done`, once, from the event loop, however long
// its owner takes. `done` runs before this returns where the answer needs no waiting: when this
// program owns the clipboard, and on Windows, where the clipboard is read synchronously from
// this machine's memory.
void RequestClipboardText(ClipboardTextHandler done);
