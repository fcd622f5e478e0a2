/*
 * Checks the text form of a 5 by 5 height grid both ways: what a copy writes, and which pasted
 * texts are read or refused. One fixed grid is written out by Block or HeightText in many
 * spellings, and Parse hands each to ParsePastedHeights. An accepted spelling must give back that
 * same grid, a refused one no grid at all. Most refused texts are an accepted one with a single
 * thing changed, so a failure points at one rule.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/clipboard_text.h"
#include "editor/height_file.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/pasted_heights.h"

namespace
{
// Its first height is the single digit 0, which the refused cases rely on when they cut one
// character off the front of a block.
constexpr const HeightGrid& GRID = MIXED_GRID;

// GRID's rows with `separator` between the heights and `end` after each row.
std::string Block(const std::string& separator, const std::string& end)
{
    std::string text;
    for (int row = 0; row < GRID_SIZE; ++row)
    {
        // The separator goes before each height but the first, so a row of five has four of them.
        // A trailing separator has to be passed as part of `end`.
        for (int column = 0; column < GRID_SIZE; ++column)
            text += (column > 0 ? separator : "") + std::to_string(GRID[CellIndex(row, column)]);
        text += end;
    }
    return text;
}

// The length is passed along so that a NUL inside the text is kept and does not end it. Bytes that
// are not UTF-8 make FromUTF8 return an empty string, so that case reaches the parser as empty
// text.
std::optional<HeightGrid> Parse(const std::string& text)
{
    return ParsePastedHeights(wxString::FromUTF8(text.data(), text.size()));
}
} // namespace

TEST(ClipboardTextTest, CopyWritesFiveTabSeparatedRowsEndingInLineFeeds)
{
    // The exact bytes matter here, since the parser would also accept other separators and line
    // ends; the round trip below could not tell them apart.
    EXPECT_EQ(FormatCopiedHeights(GRID), "0\t7\t14\t1\t8\n15\t2\t9\t16\t3\n10\t17\t4\t11\t18\n"
                                         "5\t12\t19\t6\t13\n0\t7\t14\t1\t8\n");
    EXPECT_EQ(Parse(FormatCopiedHeights(GRID)), GRID) << "what Copy writes, Paste reads";
}

TEST(ClipboardTextTest, AcceptedForms)
{
    // Each text spells the same 25 heights, so one expected grid serves them all. In the case with
    // signs, "+0", "007", "09" and "-0" must read as 0, 7, 9 and 0: a leading zero does not mean
    // octal. The cases that cut the last character off a block remove its final line feed.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"tabs, LF", Block("\t", "\n")},
        {"tabs, CR LF", Block("\t", "\r\n")},
        {"no end after the last row", Block(" ", "\n").substr(0, Block(" ", "\n").size() - 1)},
        {"blanks", Block("   ", "\n")},
        {"blanks and tabs mixed", Block(" \t ", "\n")},
        {"commas", Block(",", "\n")},
        {"comma and blanks", Block(" , ", "\n")},
        {"semicolons", Block(";", "\r\n")},
        {"semicolon and a blank after", Block("; ", "\n")},
        {"spreadsheet's trailing tab", Block("\t", "\t\r\n")},
        {"CSV's trailing comma", Block(",", ",\n")},
        {"trailing comma and blank", Block(",", ", \n")},
        {"blank lines before and after", "\n \n\t\r\n" + Block("\t", "\n") + "\n\r\n  \n"},
        {"leading blanks on a row", " " + Block(" ", "\n")},
        {"signs and leading zeros", "+0 007 14 1 8\n15 2 09 16 3\n10 17 4 11 18\n5 12 19 6 13\n"
                                    "-0 7 14 1 8\n"},
        {"height file, CR LF", HeightText(GRID, "\r\n")},
        {"height file, LF", HeightText(GRID, "\n")},
        {"height file, lone CR", HeightText(GRID, "\r")},
        {"height file, blanks before a value", " " + HeightText(GRID, "\n")},
        {"lone CR between rows", Block("\t", "\r")},
        {"the last row ends in a lone CR",
         Block("\t", "\n").substr(0, Block("\t", "\n").size() - 1) + "\r"},
        {"a lone CR after the block", Block("\t", "\n") + "\r"},
        {"lone CRs around the block", "\r \r" + Block(",", "\r\n") + "\r\r"},
        {"a byte-order mark before a block", "\xEF\xBB\xBF" + Block("\t", "\n")},
        {"a height file with a byte-order mark", "\xEF\xBB\xBF" + HeightText(GRID, "\r\n")},
    };
    // EXPECT lets the loop go on after a failure, and the name tells which form failed.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), GRID) << c.name;
}

TEST(ClipboardTextTest, RefusedForms)
{
    // Padded with line feeds, which are accepted after a block, so that length is the only reason
    // left to refuse it. The block is 61 bytes: 36 digits, 20 tabs and 5 line feeds. With a limit
    // of 1048576 bytes, 1048516 more make it one byte too long, and `atTheLimit` gets 1048515.
    std::string bigBlock = Block("\t", "\n");
    bigBlock += std::string(MAX_PASTE_BYTES - bigBlock.size() + 1, '\n');
    std::string atTheLimit = Block("\t", "\n");
    atTheLimit += std::string(MAX_PASTE_BYTES - atTheLimit.size(), '\n');
    // Shows that the padding itself does no harm; otherwise the refusal of `bigBlock` below would
    // prove nothing about the limit.
    ASSERT_EQ(Parse(atTheLimit), GRID) << "exactly 1 MiB is still read";

    // `substr(1)` drops the leading 0 of the block, and the text put before it takes its place:
    // "20" gives a first row of 20, 7, 14, 1, 8, with one height just above the range. The
    // four-row case cuts through the first line feed, which removes the first row. The NUL case
    // gives its length of 2, because a string made from the bare literal would end before the NUL.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"other text", "hello world"},
        {"a value out of range", "20" + Block("\t", "\n").substr(1)},
        {"a negative value", "-1" + Block("\t", "\n").substr(1)},
        {"four rows", Block("\t", "\n").substr(Block("\t", "\n").find('\n') + 1)},
        {"six rows", Block("\t", "\n") + "1\t2\t3\t4\t5\n"},
        {"a blank line inside", "0 7 14 1 8\n\n15 2 9 16 3\n10 17 4 11 18\n5 12 19 6 13\n"
                                "0 7 14 1 8\n"},
        {"a row of four", "0 7 14 1\n15 2 9 16 3\n10 17 4 11 18\n5 12 19 6 13\n0 7 14 1 8\n"},
        {"a row of six", "0 7 14 1 8 8\n15 2 9 16 3\n10 17 4 11 18\n5 12 19 6 13\n0 7 14 1 8\n"},
        {"two commas", Block(",,", "\n")},
        {"comma and semicolon", Block(",;", "\n")},
        {"two trailing separators", Block(",", ",,\n")},
        {"a leading separator", "," + Block(",", "\n")},
        {"decimal", "1.0" + Block("\t", "\n").substr(1)},
        {"letters", "a" + Block("\t", "\n").substr(1)},
        {"a NUL", std::string("0\0", 2) + Block("\t", "\n").substr(1)},
        {"a byte-order mark after a blank line", "\n\xEF\xBB\xBF" + Block("\t", "\n")},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + Block("\t", "\n")},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
        {"not UTF-8", "\xFF" + Block("\t", "\n")},
        {"24 heights", HeightText(GRID, "\n").substr(0, HeightText(GRID, "\n").rfind("8\n"))},
        {"26 heights", HeightText(GRID, "\n") + "1\n"},
        {"height file with a blank line after", HeightText(GRID, "\n") + "\n"},
        {"height file with a value out of range", "20\n" + HeightText(GRID, "\n").substr(2)},
        {"full-width digits", "\xEF\xBC\x91" + Block("\t", "\n").substr(1)},
        {"more than 1 MiB", bigBlock},
    };
    // An empty optional is the refusal; a grid of any values, even a partly right one, fails the
    // case.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), std::nullopt) << c.name;
}
