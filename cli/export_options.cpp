/*
 * Turns the command line's words into one Command and builds the help text. ParseCommandLine walks
 * the arguments once and hands each option's value to a small parser, which checks the whole
 * string and its range before the value counts. The first problem ends the walk with a
 * BadArguments command that carries the message. Nothing is printed and no file is touched here,
 * so the caller chooses the output and the exit status.
 */
#include "cli/export_options.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>

#include "editor/export_formats.h"

const char* const USAGE = "usage: tevun-export HEIGHTS OUTPUT [--size WIDTHxHEIGHT] "
                          "[--tilt DEGREES] [--spin DEGREES] [--background RRGGBB|none]\n";

namespace
{
const char* const HELP_OPENING =
    "NAME\n"
    "    tevun-export - write a Tevun height file as a picture or a printable mesh\n"
    "\n"
    "SYNOPSIS\n"
    "    tevun-export HEIGHTS OUTPUT [--size WIDTHxHEIGHT] [--tilt DEGREES] [--spin DEGREES]\n"
    "                 [--background RRGGBB|none]\n"
    "    tevun-export --help | --version\n"
    "\n"
    "DESCRIPTION\n"
    "    Reads the height file HEIGHTS and writes OUTPUT by how its name ends, in any\n"
    "    case (a name that is only the ending, such as .png, counts):\n";

// Each format on its own line: its ending, then what is written, broken where its row breaks it.
std::string FormatLines()
{
    constexpr std::size_t ENDING_WIDTH = 7;
    // Four leading spaces and the ending's column make 11, so continued help lines start under the
    // first one: ".png" is padded with three spaces to reach the same place.
    const std::string indent(4 + ENDING_WIDTH, ' ');
    std::string lines;
    for (const ExportFormat& format : EXPORT_FORMATS)
    {
        std::string ending = std::string(".") + format.ending;
        // The max keeps an ending longer than the column whole; a plain resize to 7 would cut it.
        ending.resize(std::max(ending.size(), ENDING_WIDTH), ' ');
        lines += "    " + ending;
        for (const char* c = format.help; *c != '\0'; ++c)
        {
            lines += *c;
            if (*c == '\n')
                lines += indent;
        }
        lines += '\n';
    }
    return lines;
}

const char* const HELP_CLOSING =
    "    An existing OUTPUT is replaced only once the new file is complete. Both names are\n"
    "    used byte for byte, whatever the locale. SIGTERM, SIGINT or SIGHUP during a save\n"
    "    ends the program once the file is whole.\n"
    "\n"
    "OPTIONS\n"
    "    --size WIDTHxHEIGHT   picture size in pixels, each side 1 to 8192 (default 1024x1024)\n"
    "    --tilt DEGREES        0 looks straight down, 90 from the side (default 0)\n"
    "    --spin DEGREES        turns the grid about its upright axis (default 0)\n"
    "    --background RRGGBB   the colour behind the columns (default F6F5F4, the editor's\n"
    "                          under the default GTK theme); none makes it transparent\n"
    "    --help                shows this text\n"
    "    --version             shows the version\n"
    "\n"
    "EXIT STATUS\n"
    "    0 written, 1 a file could not be read or written, 2 bad arguments.\n"
    "\n"
    "EXAMPLES\n"
    "    tevun-export design.txt design.stl\n"
    "    tevun-export design.txt view.png --size 1920x1080 --tilt 60 --spin 30\n"
    "    for f in designs/*.txt; do tevun-export \"$f\" \"${f%.txt}.png\" --background none; "
    "done\n";

// from_chars stops at the first character it can't use, so ptr == end is what refuses "10px", and
// a number too big for int comes back as an error. A well-formed side out of range, such as 9000,
// is written to `side` even though the result is false.
bool ParseSide(const std::string& text, int& side)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, side);
    return !text.empty() && text[0] != '-' && error == std::errc{} && ptr == end && side >= 1 &&
           side <= MAX_EXPORTED_PICTURE_SIDE;
}

bool ParseSize(const std::string& text, ExportOptions& options)
{
    // Splits at the first x: "1920x1080" gives 1920 and 1080, while "10x20x30" leaves "20x30" for
    // the height, which ParseSide refuses.
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseSide(text.substr(0, x), options.width) &&
           ParseSide(text.substr(x + 1), options.height);
}

// Both limits are allowed. from_chars also reads "inf" and "nan" as numbers, which isfinite turns
// away.
bool ParseDegrees(const std::string& text, double low, double high, double& degrees)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, degrees);
    return !text.empty() && error == std::errc{} && ptr == end && std::isfinite(degrees) &&
           degrees >= low && degrees <= high;
}

bool ParseBackground(const std::string& text, ExportOptions& options)
{
    if (text == "none")
    {
        // An empty optional means transparent, which is different from leaving the option out:
        // that keeps DEFAULT_BACKGROUND.
        options.background.reset();
        return true;
    }
    unsigned int colour = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, colour, 16);
    // Exactly six hex digits, so the value fits in 24 bits: "FFF" fails on length, and "0x12AB"
    // fails because reading stops at the x.
    if (text.size() != 6 || text[0] == '+' || text[0] == '-' || error != std::errc{} || ptr != end)
        return false;
    options.background = colour;
    return true;
}

// The options go back as defaults, so nothing half-read reaches the caller.
Command Bad(const std::string& problem)
{
    return {CommandKind::BadArguments, {}, problem};
}
} // namespace

// Built during static initialisation, so EXPORT_FORMATS has to be ready by then.
const std::string HELP = HELP_OPENING + FormatLines() + HELP_CLOSING;

// Arguments count from left to right: --help before a bad option still gives the help, after it
// the error. A repeated option keeps its last value.
Command ParseCommandLine(const std::vector<std::string>& arguments)
{
    Command command{CommandKind::Export, {}, {}};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            return {CommandKind::Help, {}, {}};
        if (argument == "--version")
            return {CommandKind::Version, {}, {}};
        const bool takesValue = argument == "--size" || argument == "--tilt" ||
                                argument == "--spin" || argument == "--background";
        if (!takesValue)
        {
            // A lone "-" is taken as a name, not as an option.
            if (argument.size() > 1 && argument[0] == '-' && argument != "--")
                return Bad("unknown option " + argument);
            if (argument == "--")
            {
                // Everything after "--" is a name, so a file called "-a.txt" can be given.
                names.insert(names.end(), arguments.begin() + static_cast<long>(i) + 1,
                             arguments.end());
                break;
            }
            names.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size())
            return Bad(argument + " needs a value");
        // The value is taken whatever it looks like, so "--spin -30" reads -30 and not an unknown
        // option.
        const std::string& value = arguments[++i];
        ExportOptions& options = command.options;
        // Spin may be any angle a float can hold, since the caller narrows it to float before
        // drawing.
        const bool good = argument == "--size"   ? ParseSize(value, options)
                          : argument == "--tilt" ? ParseDegrees(value, 0.0, 90.0, options.tilt)
                          : argument == "--spin"
                              ? ParseDegrees(value, -FLT_MAX, FLT_MAX, options.spin)
                              : ParseBackground(value, options);
        if (!good)
            return Bad("bad value for " + argument + ": " + std::string(value));
    }
    // Checked after the walk, so a bad option is reported before a missing name; an empty command
    // line ends here too.
    if (names.size() != 2)
        return Bad("expected HEIGHTS and OUTPUT");
    command.options.heights = names[0];
    command.options.output = names[1];
    return command;
}
