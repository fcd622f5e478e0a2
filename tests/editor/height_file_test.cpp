/*
 * Checks how height files are read, split into lines, parsed and formatted, with real files on
 * disk and with lines built in memory. Helpers turn a grid into one line of text per cell, swap a
 * single line, join the lines with a chosen line end and widen the result to UTF-16 or UTF-32. The
 * bytes go into a temporary file whose path is handed to the reader. A line's index is its cell's
 * index, so a changed line and the expected grid must name the same one.
 */
#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/height_file.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"

namespace
{

std::vector<std::string> GridLines(const HeightGrid& grid = MIXED_GRID)
{
    std::vector<std::string> lines;
    // std::to_string takes the height as an int, so 12 becomes the text "12" and not the character
    // with code 12.
    for (const unsigned char height : grid)
        lines.push_back(std::to_string(height));
    return lines;
}

std::vector<std::string> GridLinesWith(int index, const std::string& text)
{
    std::vector<std::string> lines = GridLines();
    // The index is not checked and must lie within 0 to 24. The text goes in as it is, valid or
    // not.
    lines[index] = text;
    return lines;
}

HeightGrid GridWith(int index, unsigned char height)
{
    HeightGrid grid = MIXED_GRID;
    grid[index] = height;
    return grid;
}

// Puts `end` between the lines and, unless endAfterLast is false, after the last one too. With no
// lines the text is empty either way.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n",
                 bool endAfterLast = true)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || endAfterLast ? end : "");
    return text;
}

// ASCII text in a wider encoding, each character padded with zero bytes on one side.
std::string Widen(const std::string& ascii, int width, bool bigEndian)
{
    std::string bytes;
    for (const char c : ascii)
    {
        // The character takes the lowest byte and the rest stay zero, which is right for ASCII
        // only. At width 2, '1' becomes 31 00 in little-endian order and 00 31 in big-endian; a
        // NUL becomes two zero bytes.
        std::string unit(width, '\0');
        unit[bigEndian ? width - 1 : 0] = c;
        bytes += unit;
    }
    return bytes;
}

const std::string UTF8_BOM = "\xEF\xBB\xBF";
const std::string UTF16LE_BOM = "\xFF\xFE";
const std::string UTF16BE_BOM = "\xFE\xFF";
// The length is given because a plain literal would end at its first zero byte, which would leave
// the big-endian mark below empty. This mark also begins with the whole UTF-16 LE mark, so a
// decoder that tried the shorter one first would mistake the encoding.
const std::string UTF32LE_BOM{"\xFF\xFE\0\0", 4};
const std::string UTF32BE_BOM{"\0\0\xFE\xFF", 4};

// A file in the temporary folder, removed again when the test is done with it.
class TempFile
{
public:
    // CreateTempFileName also creates the file, so the name is taken before anything is written to
    // it.
    explicit TempFile(const std::string& bytes) : m_path(wxFileName::CreateTempFileName("tevun"))
    {
        // Binary mode keeps "\n" and "\r\n" as given; text mode on Windows would change the line
        // ends that the tests are about.
        std::FILE* file = wxFopen(m_path, "wb");
        // A constructor cannot use the ASSERT macros, which return a value-less result from the
        // function, so the failure is noted here and the return is written out.
        EXPECT_NE(file, nullptr);
        if (file == nullptr)
            return;
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }
    // A copy would remove the same path a second time, and the first removal would take the file
    // away from the other object.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Runs at the end of the scope, so the file also goes when an ASSERT leaves the test early.
    ~TempFile() { wxRemoveFile(m_path); }

    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

struct ReadCase
{
    const char* name;
    std::string bytes;
    HeightFileStatus status;
    HeightGrid heights; // compared only when the file is accepted
};

// Gives failures a readable name, since an enum class has no text form of its own.
const char* StatusName(HeightFileStatus status)
{
    switch (status)
    {
    case HeightFileStatus::Ok:
        return "Ok";
    case HeightFileStatus::CannotRead:
        return "CannotRead";
    case HeightFileStatus::Invalid:
        return "Invalid";
    }
    return "?";
}
} // namespace

TEST(HeightFile, ReaderAcceptsAndRefusesExactlyTheseFiles)
{
    const auto ok = HeightFileStatus::Ok;
    const auto invalid = HeightFileStatus::Invalid;
    const auto cannotRead = HeightFileStatus::CannotRead;
    const std::string lf = Join(GridLines());
    const std::string crlf = Join(GridLines(), "\r\n");

    std::string mixed;
    const std::vector<std::string> lines = GridLines();
    const std::array<const char*, 3> ends{"\n", "\r\n", "\r"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        mixed += lines[i] + (i + 1 < lines.size() ? ends[i % ends.size()] : "");

    std::vector<std::string> lines24 = GridLines();
    lines24.pop_back();
    std::vector<std::string> lines26 = GridLines();
    // The extra line is a valid height, so only the count can be the reason to refuse the file.
    lines26.emplace_back("3");

    // Rows made with GridLinesWith differ from a valid file in one line, so a refusal must come
    // from that line. 4294967301 is 2^32 + 5: cut to 32 bits it would pass as 5. Strings holding a
    // NUL are built with their length, as otherwise they would end at the NUL and the row would
    // test a valid number.
    const std::vector<ReadCase> cases{
        // Line ends and encodings.
        {"LF", lf, ok, MIXED_GRID},
        {"LF, none after the last", Join(GridLines(), "\n", false), ok, MIXED_GRID},
        {"CR LF", crlf, ok, MIXED_GRID},
        {"CR LF, none after the last", Join(GridLines(), "\r\n", false), ok, MIXED_GRID},
        {"lone CR, none after the last", Join(GridLines(), "\r", false), ok, MIXED_GRID},
        {"lone CR, one after the last", Join(GridLines(), "\r"), ok, MIXED_GRID},
        {"LF, CR LF and CR mixed", mixed, ok, MIXED_GRID},
        {"UTF-8 BOM", UTF8_BOM + crlf, ok, MIXED_GRID},
        {"UTF-16 LE BOM", UTF16LE_BOM + Widen(crlf, 2, false), ok, MIXED_GRID},
        {"UTF-16 BE BOM", UTF16BE_BOM + Widen(lf, 2, true), ok, MIXED_GRID},
        {"UTF-32 LE BOM", UTF32LE_BOM + Widen(crlf, 4, false), ok, MIXED_GRID},
        {"UTF-32 BE BOM", UTF32BE_BOM + Widen(lf, 4, true), ok, MIXED_GRID},
        // What a line may hold.
        {"leading blanks", Join(GridLinesWith(3, "   12")), ok, GridWith(3, 12)},
        {"leading tab", Join(GridLinesWith(4, "\t5")), ok, GridWith(4, 5)},
        {"plus sign", Join(GridLinesWith(5, "+19")), ok, GridWith(5, 19)},
        {"leading zeros", Join(GridLinesWith(6, "007")), ok, GridWith(6, 7)},
        {"many leading zeros", Join(GridLinesWith(7, std::string(40, '0') + "18")), ok,
         GridWith(7, 18)},
        {"minus zero", Join(GridLinesWith(8, "-0")), ok, GridWith(8, 0)},
        {"0 and 19", Join(GridLinesWith(0, "19")), ok, GridWith(0, 19)},
        // Wrong number of lines.
        {"24 lines", Join(lines24), invalid, {}},
        {"26 lines", Join(lines26), invalid, {}},
        {"a blank 26th line", lf + "\n", invalid, {}},
        {"an empty file", "", invalid, {}},
        // Lines that are not one height.
        {"20", Join(GridLinesWith(2, "20")), invalid, {}},
        {"-1", Join(GridLinesWith(2, "-1")), invalid, {}},
        {"a blank after the digits", Join(GridLinesWith(9, "5 ")), invalid, {}},
        {"a decimal point", Join(GridLinesWith(9, "5.0")), invalid, {}},
        {"hexadecimal", Join(GridLinesWith(9, "0x5")), invalid, {}},
        {"an empty line", Join(GridLinesWith(12, "")), invalid, {}},
        {"a blank line", Join(GridLinesWith(12, " ")), invalid, {}},
        {"a sign alone", Join(GridLinesWith(12, "+")), invalid, {}},
        {"overflowing digits", Join(GridLinesWith(24, "99999999999999999999")), invalid, {}},
        {"overflowing negative", Join(GridLinesWith(24, "-99999999999999999999")), invalid, {}},
        {"a value past 32 bits", Join(GridLinesWith(24, "4294967301")), invalid, {}},
        // The toolkit's number conversion stops at a NUL; the line does not.
        {"a NUL and junk after every number",
         Join(std::vector<std::string>(CELL_COUNT, std::string("0\0junk", 6)), "\r\n"),
         invalid,
         {}},
        {"a NUL and junk after the last number",
         Join(GridLinesWith(24, std::string("12\0GARBAGE", 10)), "\n", false),
         invalid,
         {}},
        {"a NUL after the digits", Join(GridLinesWith(10, std::string("7\0", 2))), invalid, {}},
        {"UTF-16 with a NUL after the digits",
         UTF16LE_BOM + Widen(Join(GridLinesWith(10, std::string("7\0", 2))), 2, false),
         invalid,
         {}},
        // A byte-order mark alone decodes to no text: a file with no lines.
        {"a UTF-8 BOM alone", UTF8_BOM, invalid, {}},
        {"a UTF-16 LE BOM alone", UTF16LE_BOM, invalid, {}},
        {"a UTF-16 BE BOM alone", UTF16BE_BOM, invalid, {}},
        {"a UTF-32 LE BOM alone", UTF32LE_BOM, invalid, {}},
        {"a UTF-32 BE BOM alone", UTF32BE_BOM, invalid, {}},
        // Bytes that cannot be decoded at all.
        {"UTF-8 BOM then an invalid byte", UTF8_BOM + "\xFF" + lf, cannotRead, {}},
        {"UTF-16 BOM with an odd length",
         UTF16LE_BOM + Widen(crlf, 2, false) + "x",
         cannotRead,
         {}},
        {"a UTF-16 BOM and one byte", UTF16LE_BOM + "1", cannotRead, {}},
    };

    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempFile file(c.bytes);
        const HeightFileContents contents = ReadHeightFile(file.Path());
        // One side is made a std::string so that the texts are compared; two const char* would
        // compare as addresses.
        EXPECT_EQ(StatusName(contents.status), std::string(StatusName(c.status)));
        // The actual status is checked as well, so a wrongly refused file reports its status once
        // and not a second failure over its heights.
        if (c.status == HeightFileStatus::Ok && contents.status == HeightFileStatus::Ok)
        {
            EXPECT_EQ(contents.heights, c.heights);
        }
    }
}

TEST(HeightFile, PathsThatAreNotRegularFilesCannotBeRead)
{
    // The folder exists but is no regular file; the second path has an existing folder but no
    // file.
    const wxString folder = wxFileName::GetTempDir();
    EXPECT_EQ(ReadHeightFile(folder).status, HeightFileStatus::CannotRead);
    EXPECT_EQ(ReadHeightFile(folder + "/no-such-tevun-file.txt").status,
              HeightFileStatus::CannotRead);
}

TEST(HeightFile, SizeLimitIsOneMebibyte)
{
    // A valid file padded with leading zeros up to the limit is still read; one byte more is not.
    const std::string rest = Join(GridLines()).substr(2); // all but the first "0\n"
    // The first line becomes a long run of zeros, which still reads as 0, so the expected grid is
    // MIXED_GRID unchanged. The 1 taken off is the "\n" that ends this line. All this needs the
    // grid's first height to be 0.
    const std::string atLimit =
        std::string(MAX_HEIGHT_FILE_BYTES - rest.size() - 1, '0') + "\n" + rest;
    ASSERT_EQ(atLimit.size(), MAX_HEIGHT_FILE_BYTES);
    {
        const TempFile file(atLimit);
        const HeightFileContents contents = ReadHeightFile(file.Path());
        EXPECT_EQ(contents.status, HeightFileStatus::Ok);
        EXPECT_EQ(contents.heights, MIXED_GRID);
    }
    {
        // One more leading zero changes no height, so only the size can cause the refusal.
        const TempFile file("0" + atLimit);
        EXPECT_EQ(ReadHeightFile(file.Path()).status, HeightFileStatus::Invalid);
    }
    // A regular file that reports size 0 and yields gigabytes: the reading stops at the limit.
    const unsigned long long read = BytesReadByThisThread();
    // The count taken before is subtracted after. The bound leaves one byte past the limit, enough
    // to tell a longer file from one exactly at it, and 1024 for reading the counter.
    EXPECT_EQ(ReadHeightFile("/proc/self/pagemap").status, HeightFileStatus::Invalid);
    // Reading the count itself is counted too: a few hundred bytes.
    EXPECT_LE(BytesReadByThisThread() - read, MAX_HEIGHT_FILE_BYTES + 1 + 1024) << "bytes read";
}

TEST(HeightFile, LinesSplitAsTheToolkitsTextFileSplitsThem)
{
    const std::vector<std::string> texts{
        "",
        "a",
        "a\n",
        "a\r",
        "a\r\n",
        "\n",
        "\r",
        "\r\n",
        "\n\n",
        "\r\r",
        "\r\n\r\n",
        "\n\r",
        "a\n\nb",
        "a\r\rb",
        "a\r\r\nb",
        "a\n\r\nb",
        "a\r\n\rb\r",
        "a\rb\nc\r\nd",
        "\r\r\r",
        "x\r\n\r\n\r",
        "1\n2",
        " 1 \r\n2 ",
        std::string("a\0b\r", 4),
    };
    for (const std::string& text : texts)
    {
        // PrintToString shows line ends as escapes, so texts made of bare CR and LF can be told
        // apart in a failure.
        SCOPED_TRACE(::testing::PrintToString(text));
        const TempFile file(text);
        wxTextFile toolkit;
        ASSERT_TRUE(toolkit.Open(file.Path(), wxConvAuto()));
        std::vector<wxString> expected;
        for (std::size_t i = 0; i < toolkit.GetLineCount(); ++i)
            expected.push_back(toolkit[i]);
        // Both sides decode with wxConvAuto, so a difference can come only from the splitting.
        // Passing the size keeps the text after an embedded NUL.
        EXPECT_EQ(SplitLines(wxString(text.data(), wxConvAuto(), text.size())), expected);
    }
}

TEST(HeightFile, AllNinesFormatToSeventyFiveBytes)
{
    HeightGrid nines{};
    nines.fill(9);
    std::string expected;
    // Each cell gives a digit, CR and LF, the last one included: 25 * 3 = 75 bytes.
    for (int i = 0; i < CELL_COUNT; ++i)
        expected += "9\r\n";
    EXPECT_EQ(FormatHeightFile(nines), expected);
    EXPECT_EQ(FormatHeightFile(nines).size(), 75u);
}

TEST(HeightFile, MixedGridFormatsAsCrLfLinesAndReadsBack)
{
    const std::string text = FormatHeightFile(MIXED_GRID);
    EXPECT_EQ(text, Join(GridLines(), "\r\n"));

    const TempFile file(text);
    const HeightFileContents contents = ReadHeightFile(file.Path());
    // Stops here on any other status, as the heights are worth comparing only for an accepted
    // file.
    ASSERT_EQ(contents.status, HeightFileStatus::Ok);
    EXPECT_EQ(contents.heights, MIXED_GRID);
}

// The lines as the reader hands them over, without a file: what no file can put in a line once
// the reader has split and decoded it must still be refused here.
TEST(HeightFile, ParseHeightLinesTakesOnlyWholeDecimalLines)
{
    // An index of -1 leaves all 25 lines as they are and ignores the text.
    const auto lines = [](int index, const wxString& text)
    {
        std::vector<wxString> all;
        for (const unsigned char height : MIXED_GRID)
            all.emplace_back(std::to_string(height));
        if (index >= 0)
            all[index] = text;
        return all;
    };
    struct Case
    {
        const char* name;
        std::vector<wxString> lines;
        std::optional<HeightGrid> expected;
    };
    // U+FF15 is a digit five to Unicode, so a parser that asked for any kind of digit would let it
    // through. The last row puts the highest height, 19, in the last cell, index 24.
    const std::vector<Case> cases{
        {"25 heights, row by row", lines(-1, ""), MIXED_GRID},
        {"no lines at all", {}, std::nullopt},
        {"a carriage return left in a line", lines(6, "5\r"), std::nullopt},
        {"full-width digits", lines(6, wxString(L"\uFF15")), std::nullopt},
        {"a Unicode minus sign", lines(6, wxString(L"\u2212") + "5"), std::nullopt},
        {"the last cell at 19", lines(24, "19"), GridWith(24, 19)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<HeightGrid> parsed = ParseHeightLines(c.lines);
        // Must be an ASSERT: once both sides agree on having a value, a parsed grid means that the
        // expected one can be dereferenced too.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed)
        {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}
