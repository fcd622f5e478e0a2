// The command line of tevun-export, read without the toolkit: pure, so tests reach it directly.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The largest side --size takes: a picture drawn off-screen in one piece.
constexpr int MAX_EXPORTED_PICTURE_SIDE = 8192;
constexpr int DEFAULT_PICTURE_SIDE = 1024;

// What the editor shows under the default GTK theme: its window's background, where the view
// clears to.
constexpr unsigned int DEFAULT_BACKGROUND = 0xF6F5F4;

struct ExportOptions
{
    std::string heights;
    std::string output;
    int width = DEFAULT_PICTURE_SIDE;
    int height = DEFAULT_PICTURE_SIDE;
    double tilt = 0.0; // 0 from above, 90 from the side: the view's tilt with its sign turned
    double spin = 0.0;
    std::optional<unsigned int> background = DEFAULT_BACKGROUND; // none: transparent
};

enum class CommandKind
{
    Export,
    Help,
    Version,
    BadArguments
};

struct Command
{
    CommandKind kind;
    ExportOptions options;
    std::string problem; // what was wrong, for BadArguments
};

// The arguments after the program's name.
Command ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const USAGE;
// Its formats' lines read from the table of export formats.
extern const std::string HELP;
