/*
 * Checks ParseCommandLine against tables of accepted and refused argument lists, given without the
 * program name. Accepted rows compare every parsed option, defaults included; refused rows need
 * only the BadArguments kind and some explanation. Help and version requests are checked last, on
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/export_options.h"

TEST(ExportOptionsTest, GoodCommandLines)
{
    const struct
    {
        std::vector<std::string> arguments;
        int width;
        int height;
        double tilt;
        double spin;
        // Empty stands for "none". A colour is red, green and blue from the high byte down, so
        // ff8000 is 0xFF8000.
        std::optional<unsigned int> background;
    } cases[] = {
        {{"h.txt", "o.png"}, 1024, 1024, 0.0, 0.0, DEFAULT_BACKGROUND},
        {{"h.txt", "o.png", "--size", "1920x1080"}, 1920, 1080, 0.0, 0.0, DEFAULT_BACKGROUND},
        {{"--size", "1x8192", "h.txt", "o.png"}, 1, 8192, 0.0, 0.0, DEFAULT_BACKGROUND},
        {{"h.txt", "--tilt", "90", "o.png", "--spin", "-30.5"},
         1024,
         1024,
         90.0,
         -30.5,
         DEFAULT_BACKGROUND},
        {{"h.txt", "o.png", "--tilt", "0", "--spin", "720"},
         1024,
         1024,
         0.0,
         720.0,
         DEFAULT_BACKGROUND},
        {{"h.txt", "o.png", "--spin", "-3.4e38"}, 1024, 1024, 0.0, -3.4e38, DEFAULT_BACKGROUND},
        {{"h.txt", "o.png", "--background", "ff8000"}, 1024, 1024, 0.0, 0.0, 0xFF8000U},
        {{"h.txt", "o.png", "--background", "none"}, 1024, 1024, 0.0, 0.0, std::nullopt},
        {{"--", "-h.txt", "o.png"}, 1024, 1024, 0.0, 0.0, DEFAULT_BACKGROUND},
    };
    for (const auto& c : cases)
    {
        const Command command = ParseCommandLine(c.arguments);
        // Stops at the first row not taken as an export, as its options would say nothing, and
        // prints the parser's complaint.
        ASSERT_EQ(command.kind, CommandKind::Export) << command.problem;
        EXPECT_EQ(command.options.width, c.width);
        EXPECT_EQ(command.options.height, c.height);
        // Exact comparison works because the argument's text and the literal in the table round to
        // the same double.
        EXPECT_EQ(command.options.tilt, c.tilt);
        EXPECT_EQ(command.options.spin, c.spin);
        EXPECT_EQ(command.options.background, c.background);
        // Every row names o.png second among its plain words, with options before, between or
        // after them, so the order of options must not matter.
        EXPECT_EQ(command.options.output, "o.png");
    }
}

TEST(ExportOptionsTest, BadCommandLinesHelpAndVersion)
{
    // Several rows sit just past a limit accepted above: width 8193 after 8192, tilt 90.5 after
    // 90, spin 3.5e38 after 3.4e38. 1e999 overflows even a double, while 1e300 fits a double but
    // not a float.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"h.txt"},
        {"h.txt", "o.png", "extra"},
        {"h.txt", "o.png", "--size"},
        {"h.txt", "o.png", "--size", "0x10"},
        {"h.txt", "o.png", "--size", "8193x10"},
        {"h.txt", "o.png", "--size", "10x"},
        {"h.txt", "o.png", "--size", "-10x10"},
        {"h.txt", "o.png", "--size", "10*10"},
        {"h.txt", "o.png", "--tilt", "-1"},
        {"h.txt", "o.png", "--tilt", "90.5"},
        {"h.txt", "o.png", "--tilt", "abc"},
        {"h.txt", "o.png", "--spin", "nan"},
        {"h.txt", "o.png", "--spin", "1e999"},
        // Beyond the largest float, which holds the angle when it is drawn.
        {"h.txt", "o.png", "--spin", "1e300"},
        {"h.txt", "o.png", "--spin", "-1e300"},
        {"h.txt", "o.png", "--spin", "3.5e38"},
        {"h.txt", "o.png", "--spin", "inf"},
        {"h.txt", "o.png", "--spin", "-inf"},
        {"h.txt", "o.png", "--tilt", "inf"},
        {"h.txt", "o.png", "--tilt", "nan"},
        {"h.txt", "o.png", "--tilt", "1e300"},
        {"h.txt", "o.png", "--background", "fff"},
        {"h.txt", "o.png", "--background", "gg0000"},
        {"h.txt", "o.png", "--background", "+fffff"},
        {"h.txt", "o.png", "--colour", "red"},
    };
    for (const auto& arguments : bad)
    {
        const Command command = ParseCommandLine(arguments);
        EXPECT_EQ(command.kind, CommandKind::BadArguments) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(command.problem.empty());
    }
    // Help is granted although OUTPUT is absent; h.txt alone is refused above.
    EXPECT_EQ(ParseCommandLine({"h.txt", "--help"}).kind, CommandKind::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).kind, CommandKind::Version);
}
