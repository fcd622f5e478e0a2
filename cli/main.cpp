// tevun-export: a height file to a picture or a mesh from the command line, with no display.
#include <wx/init.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "cli/offscreen_picture.h"
#include "editor/ending_signals.h"
#include "editor/export_files.h"
#include "editor/export_formats.h"
#include "editor/file_messages.h"
#include "editor/height_file.h"
#include "editor/safe_write.h"

namespace
{
constexpr int FAILED = 1;
constexpr int BAD_ARGUMENTS = 2;

int Fail(const wxString& message)
{
    std::fprintf(stderr, "tevun-export: %s\n", static_cast<const char*>(message.utf8_str()));
    return FAILED;
}

// The endings a name may have, as a sentence lists them: ".png, .stl or .obj".
std::string EndingsInWords()
{
    std::string words;
    for (std::size_t k = 0; k < EXPORT_FORMATS.size(); ++k)
    {
        if (k > 0)
            words += k + 1 == EXPORT_FORMATS.size() ? " or " : ", ";
        words += std::string(".") + EXPORT_FORMATS[k].ending;
    }
    return words;
}

// The view's picture; an invalid image where it cannot be drawn.
wxImage DrawPicture(const ExportOptions& options, const HeightGrid& heights)
{
    std::optional<SceneColour> background;
    if (options.background)
        background = OpaqueColour(static_cast<unsigned char>(*options.background >> 16),
                                  static_cast<unsigned char>(*options.background >> 8),
                                  static_cast<unsigned char>(*options.background));
    return DrawOffscreen(heights, options.width, options.height, -static_cast<float>(options.tilt),
                         static_cast<float>(options.spin), background);
}

int Export(const ExportOptions& options)
{
    // Names as the system gave them, whatever the locale's encoding.
    const wxString heightsPath(options.heights.c_str(), *wxConvFileName);
    const wxString outputPath(options.output.c_str(), *wxConvFileName);

    const ExportFormat* format = ExportFormatOf(outputPath);
    if (format == nullptr)
    {
        std::fprintf(stderr, "tevun-export: OUTPUT must end in %s\n%s", EndingsInWords().c_str(),
                     USAGE);
        return BAD_ARGUMENTS;
    }
    const HeightFileContents contents = ReadHeightFile(heightsPath);
    if (contents.status != HeightFileStatus::Ok)
        return Fail(ReadErrorText(contents.status, heightsPath));

    wxImage picture;
    if (format->kind == ExportKind::Picture)
    {
        picture = DrawPicture(options, contents.heights);
        if (!picture.IsOk())
            return Fail("Cannot draw the picture off-screen.");
    }
    const ExportResult result = WriteExport(format->type, outputPath, contents.heights, picture);
    if (result.status != WriteStatus::Ok)
        return Fail(WriteErrorText(result.status, result.path, result.leftAt));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const Command command = ParseCommandLine({argv + 1, argv + argc});
    switch (command.kind)
    {
    case CommandKind::Help:
        std::fputs(HELP.c_str(), stdout);
        return 0;
    case CommandKind::Version:
        std::printf("tevun-export %s\n", TEVUN_VERSION);
        return 0;
    case CommandKind::BadArguments:
        std::fprintf(stderr, "tevun-export: %s\n%s", command.problem.c_str(), USAGE);
        return BAD_ARGUMENTS;
    case CommandKind::Export:
        break;
    }

    HoldEndingSignalsDuringSaves(); // as the editor does, before any thread is started
    wxInitializer toolkit;          // the arguments are read above, as raw bytes
    if (!toolkit.IsOk())
        return Fail("cannot start the toolkit");
#ifndef __WINDOWS__
    // File names as the editor's toolkit takes them: UTF-8 where they are, every other byte kept
    // as itself, so that a name goes back to the system byte for byte. The base library alone
    // would read such a byte as Latin-1 and write it back as UTF-8: another file.
    static wxConvBrokenFileNames fileNames("UTF-8");
    wxConvFileName = &fileNames;
#endif
    wxLog::EnableLogging(false); // every failure is reported once, here
    return Export(command.options);
}
