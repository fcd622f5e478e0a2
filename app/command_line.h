// The command line as the program reads it before the toolkit starts: its options and the file it
// names, byte for byte.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

// Keeps the command line's bytes as `main` received them. The toolkit's own copy is converted
// with the locale's encoding: it drops an argument it cannot convert, moving the next one into
// its place, and garbles a name the locale cannot spell.
void KeepRawCommandLine(std::vector<std::string> arguments);

// What was kept: empty when the program was started without `main`, as the tests start it.
const std::vector<std::string>& RawCommandLine();

// What the command line asks of the program at start.
struct StartRequest
{
    enum class Kind
    {
        Open,   // the window, with `file` loaded where there is one
        Help,   // the usage, and no window
        Version // the version, and no window
    };
    Kind kind = Kind::Open;
    std::optional<std::string> file;
};

// What `raw` (program first) asks for. Its first argument that is neither one of GTK's own
// options nor such an option's value, in either form (`--class value` or `--class=value`), is
// `--help`, `--version`, `--` (the argument after it is the file, whatever it looks like) or the
// file; any other argument that begins with a dash is a file too. What the toolkit dropped or
// garbled in its own copy plays no part.
StartRequest ReadStartRequest(const std::vector<std::string>& raw);

// The file the command line names (see ReadStartRequest) as the user typed it, byte for byte
// whatever the locale, or nothing when it names none.
std::optional<wxString> FirstArgument();
