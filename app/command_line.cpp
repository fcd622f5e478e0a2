/*
 * Holds one process-wide copy of the raw arguments and parses it afresh whenever the file name is
 * asked for. KeepRawCommandLine must run before FirstArgument, which otherwise finds an empty list
 * and names no file. ReadStartRequest works on its parameter alone, so it can be called before
 * anything is kept.
 */
#include "app/command_line.h"

#include <wx/strconv.h>

#include <algorithm>
#include <array>
#include <utility>

namespace
{
std::vector<std::string>& KeptCommandLine()
{
    static std::vector<std::string> arguments;
    return arguments;
}
} // namespace

void KeepRawCommandLine(std::vector<std::string> arguments)
{
    KeptCommandLine() = std::move(arguments);
}

const std::vector<std::string>& RawCommandLine()
{
    return KeptCommandLine();
}

StartRequest ReadStartRequest(const std::vector<std::string>& raw)
{
    // GTK 3's options as its release builds know them: GDK's and GTK's own.
    constexpr std::array<const char*, 4> WITH_VALUE{"--class", "--name", "--display",
                                                    "--gtk-module"};
    constexpr std::array<const char*, 1> WITHOUT_VALUE{"--g-fatal-warnings"};
    // An empty list skips the loop, giving Open with no file.
    for (std::size_t i = 1; i < raw.size(); ++i)
    {
        const std::string& argument = raw[i];
        const auto named = [&](const char* option) { return argument == option; };
        // The "=" makes the option name match whole: `--class=x` is skipped, but `--classy` is a
        // file.
        const auto joined = [&](const char* option)
        { return argument.rfind(std::string(option) + "=", 0) == 0; };
        // With `--class --help a.txt`, i moves from 1 to 3, so `a.txt` is the file.
        if (std::any_of(WITH_VALUE.begin(), WITH_VALUE.end(), named))
            ++i; // the value, whatever it looks like
        else if (argument == "--help")
            return {StartRequest::Kind::Help, std::nullopt};
        else if (argument == "--version")
            return {StartRequest::Kind::Version, std::nullopt};
        else if (argument == "--")
            return {StartRequest::Kind::Open,
                    i + 1 < raw.size() ? std::optional(raw[i + 1]) : std::nullopt};
        else if (std::none_of(WITH_VALUE.begin(), WITH_VALUE.end(), joined) &&
                 std::none_of(WITHOUT_VALUE.begin(), WITHOUT_VALUE.end(), named))
            return {StartRequest::Kind::Open, argument};
    }
    return {};
}

std::optional<wxString> FirstArgument()
{
    // An empty argument still counts as a file, so the result can hold an empty string.
    const std::optional<std::string> raw = ReadStartRequest(RawCommandLine()).file;
    if (!raw)
        return std::nullopt;
    return wxString(raw->c_str(), *wxConvFileName);
}
