/*
 * Feeds raw argument lists, program name first, to ReadStartRequest and checks the kind of start
 * and the file it picks. One table covers finding the file among GTK options and their values, the
 * other which words count as the program's own options and what -- changes. Rows are independent,
 * and a failing one is named by its trace.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

TEST(Startup, FirstArgumentIsTheFirstThatIsNoGtkOptionNorItsValue)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> raw; // as main received it
        // Empty when nothing is left once GTK options and their values are skipped.
        std::optional<std::string> first;
    };
    // Hex escapes fix the exact bytes, two for the first letter and three for the second, whatever
    // encoding the compiler takes the source to be in.
    const std::string utf8Name = "\xC3\xA9\xE5\x90\x8D.txt"; // é名.txt
    // In "--class tevun a.txt" the option takes the next word with it, so a.txt is first.
    // "--class=a" carries its value and takes no further word, nor does --g-fatal-warnings. Option
    // names match whole: --classy is a file.
    const std::vector<Case> cases{
        {"no argument", {"p"}, std::nullopt},
        {"a name", {"p", "a.txt"}, "a.txt"},
        // The toolkit's copy drops what is not UTF-8 or spells it otherwise: the bytes count.
        {"a name that is not UTF-8, then another",
         {"p", "\xFF\xFE-bad.txt", "second.txt"},
         "\xFF\xFE-bad.txt"},
        {"a UTF-8 name, then another", {"p", utf8Name, "second.txt"}, utf8Name},
        {"a GTK option first", {"p", "--class", "tevun", "a.txt"}, "a.txt"},
        {"a GTK option after the name", {"p", "a.txt", "--display", ":1"}, "a.txt"},
        {"only a GTK option", {"p", "--class", "tevun"}, std::nullopt},
        {"a file named like an option", {"p", "./--class"}, "./--class"},
        // An option's value is never the file, whatever bytes it holds.
        {"a value that is not UTF-8", {"p", "--class", "\xFF", "second.txt"}, "second.txt"},
        {"a value that looks like a file",
         {"p", "--name", "\xFF\xFE-bad.txt", "second.txt"},
         "second.txt"},
        {"a value the C locale cannot spell",
         {"p", "--class", utf8Name, "second.txt"},
         "second.txt"},
        {"every option with its value, in both forms",
         {"p", "--class=a", "--name", "b", "--display=:0", "--gtk-module", "c", "--name=d",
          "--g-fatal-warnings", "second.txt"},
         "second.txt"},
        {"an option GTK does not know", {"p", "--classy", "second.txt"}, "--classy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StartRequest request = ReadStartRequest(c.raw);
        // Open is expected even where no file was given; that case shows only in the empty `file`.
        EXPECT_EQ(request.kind, StartRequest::Kind::Open);
        EXPECT_EQ(request.file, c.first);
    }
}

TEST(Startup, OnlyHelpVersionAndTheEndOfOptionsAreOptions)
{
    using Kind = StartRequest::Kind;
    struct Case
    {
        const char* name;
        std::vector<std::string> raw; // as main received it
        Kind kind;
        std::optional<std::string> file;
    };
    // The first word that decides wins: "--version --help" is Version, and "a.txt --help" opens
    // a.txt. After -- the next word is the file whatever it looks like, so "-- --class a.txt"
    // gives --class and does not skip it as a GTK option.
    const std::vector<Case> cases{
        {"--help", {"p", "--help"}, Kind::Help, std::nullopt},
        {"--version", {"p", "--version"}, Kind::Version, std::nullopt},
        {"--help after a GTK option", {"p", "--class", "x", "--help"}, Kind::Help, std::nullopt},
        {"the first of two", {"p", "--version", "--help"}, Kind::Version, std::nullopt},
        {"--help as a GTK option's value", {"p", "--name", "--help", "a.txt"}, Kind::Open, "a.txt"},
        {"--help after the file", {"p", "a.txt", "--help"}, Kind::Open, "a.txt"},
        {"-- then a name like an option", {"p", "--", "--help"}, Kind::Open, "--help"},
        {"-- then a GTK option's name", {"p", "--", "--class", "a.txt"}, Kind::Open, "--class"},
        {"-- then --", {"p", "--", "--"}, Kind::Open, "--"},
        {"-- then bytes that are not UTF-8",
         {"p", "--", "\xFF\xFE-bad.txt"},
         Kind::Open,
         "\xFF\xFE-bad.txt"},
        {"-- alone", {"p", "--"}, Kind::Open, std::nullopt},
        {"-- after a GTK option",
         {"p", "--display", ":1", "--", "--version"},
         Kind::Open,
         "--version"},
        // Any other dash is a file's.
        {"-h", {"p", "-h"}, Kind::Open, "-h"},
        {"-v", {"p", "-v"}, Kind::Open, "-v"},
        {"--help=yes", {"p", "--help=yes"}, Kind::Open, "--help=yes"},
        {"--versions", {"p", "--versions"}, Kind::Open, "--versions"},
        {"-", {"p", "-"}, Kind::Open, "-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StartRequest request = ReadStartRequest(c.raw);
        EXPECT_EQ(request.kind, c.kind);
        // Help and Version rows expect no file at all, not an empty name.
        EXPECT_EQ(request.file, c.file);
    }
}
