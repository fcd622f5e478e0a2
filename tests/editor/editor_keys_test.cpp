/*
 * Holds the table EDITOR_KEYS against four other accounts of the same keys: the toolkit's own
 * parser, the frame's accelerator table with the view menu's labels, the README's table and the
 * manual page. The two documents are read from the source tree, reduced to sets of key and place,
 * and compared with the table in both directions. A key added, moved or renamed in one place
 * therefore fails here until the others follow.
 */
#include "editor/editor_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A key and where the focus must be for it, as the README's shortcut table words both.
using KeyPlace = std::pair<std::string, std::string>;

// Frame and Navigation keys both read "anywhere", so the documents cannot tell the two apart and
// moving a key between them needs no change there.
std::string WhereOf(KeyOwner owner)
{
    switch (owner)
    {
    case KeyOwner::Frame:
    case KeyOwner::Navigation:
        return "anywhere";
    case KeyOwner::Slider:
        return "slider";
    case KeyOwner::View:
        return "view";
    }
    return "";
}

// Each entry's text goes in unsplit, whereas the documents' cells are split at ", ". An entry must
// therefore name one key, as "Ctrl+Y", or it would match nothing.
std::set<KeyPlace> ListedKeys()
{
    std::set<KeyPlace> keys;
    for (const EditorKey& key : EDITOR_KEYS)
        keys.emplace(key.keys, WhereOf(key.owner));
    return keys;
}

std::string Show(const std::set<KeyPlace>& keys)
{
    std::string text;
    for (const auto& [key, where] : keys)
        text.append("  ").append(key).append(" (").append(where).append(")\n");
    return text;
}

// What is in `a` and not in `b`.
std::set<KeyPlace> Missing(const std::set<KeyPlace>& a, const std::set<KeyPlace>& b)
{
    std::set<KeyPlace> missing;
    for (const KeyPlace& key : a)
        if (b.count(key) == 0)
            missing.insert(key);
    return missing;
}

// A file that cannot be opened gives no lines, which the callers assert against. Binary mode
// leaves line ends alone on every platform, so a CR before the LF is taken off by hand.
std::vector<std::string> SourceLines(const std::string& file)
{
    std::ifstream in(std::string(TEVUN_SOURCE_DIR) + "/" + file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Strips spaces only, not tabs. For "  Ctrl+Z " the first kept character is at 2 and the last at
// 7, so 7 + 1 - 2 = 6 characters remain.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Splits at a comma followed by a space, so a comma that is itself a key survives. In
// "Ctrl+Shift+Z, Ctrl+Y" the comma is at 12 and the next key starts at 14.
std::vector<std::string> SplitKeys(const std::string& cell)
{
    std::vector<std::string> keys;
    std::size_t from = 0;
    for (std::size_t comma; (comma = cell.find(", ", from)) != std::string::npos; from = comma + 2)
        keys.push_back(cell.substr(from, comma - from));
    // What follows the last separator, or the whole cell if there is none; an empty cell gives one
    // empty key.
    keys.push_back(cell.substr(from));
    return keys;
}

// The rows of the table that begins "| Keys | Where | What |".
std::set<KeyPlace> ReadmeKeys(const std::vector<std::string>& readme)
{
    std::set<KeyPlace> keys;
    auto line = readme.begin();
    while (line != readme.end() && line->rfind("| Keys | Where | What |", 0) != 0)
        ++line;
    // Without the heading the set is empty, and the comparison then reports every listed key as
    // lacking.
    if (line == readme.end())
        return keys;
    // Steps over the heading and the rule under it. The first line that does not begin with a bar
    // ends the table.
    for (line += 2; line < readme.end() && line->rfind('|', 0) == 0; ++line)
    {
        std::vector<std::string> cells;
        // Dropping the leading bar makes the Keys column cell 0 and the Where column cell 1,
        // instead of starting with an empty cell.
        std::stringstream row(line->substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(Trimmed(cell));
        if (cells.size() < 2)
            continue;
        for (const std::string& key : SplitKeys(cells[0]))
            keys.emplace(key, cells[1]);
    }
    return keys;
}

// The manual page's KEYS section: a subsection for each place, and in it a tagged paragraph
// for each row of keys, its tag written `.B "Ctrl+Shift+Z, Ctrl+Y"`.
std::set<KeyPlace> ManualPageKeys(const std::vector<std::string>& page)
{
    const std::map<std::string, std::string> subsections{
        {".SS \"Anywhere in the window\"", "anywhere"},
        {".SS \"On a focused slider\"", "slider"},
        {".SS \"On the focused view\"", "view"}};
    std::set<KeyPlace> keys;
    bool inKeys = false;
    std::string where;
    for (std::size_t k = 0; k < page.size(); ++k)
    {
        const std::string& line = page[k];
        // Any other section heading switches the reading off again, so tagged paragraphs elsewhere
        // in the page are not taken for keys.
        if (line.rfind(".SH ", 0) == 0)
            inKeys = line == ".SH KEYS";
        else if (inKeys && line.rfind(".SS ", 0) == 0)
            where = subsections.count(line) != 0 ? subsections.at(line) : "";
        else if (inKeys && !where.empty() && line == ".TP" && k + 1 < page.size())
        {
            const std::string& tag = page[k + 1];
            // The opening is 4 characters and the closing quote 1, hence the 5: `.B "Home"` has 9
            // characters, and 4 of them from position 4 give Home. A longer length than 5 also
            // rules out an empty tag.
            if (tag.rfind(".B \"", 0) == 0 && tag.back() == '"' && tag.size() > 5)
                for (const std::string& key : SplitKeys(tag.substr(4, tag.size() - 5)))
                    keys.emplace(key, where);
        }
    }
    return keys;
}

// Every key of the list in the document, and no other.
void ExpectTheListedKeys(const std::set<KeyPlace>& described, const std::string& document)
{
    // The two differences are checked apart, so a failure says which side has the extra key.
    const std::set<KeyPlace> listed = ListedKeys();
    EXPECT_EQ(Missing(listed, described), std::set<KeyPlace>())
        << "keys " << document << " lacks:\n"
        << Show(Missing(listed, described));
    EXPECT_EQ(Missing(described, listed), std::set<KeyPlace>())
        << "keys " << document << " has that the editor does not:\n"
        << Show(Missing(described, listed));
}

// Leaves the command out, because an entry read from text by MenuItemKey carries none.
bool SameKey(const wxAcceleratorEntry& a, const wxAcceleratorEntry& b)
{
    return a.GetFlags() == b.GetFlags() && a.GetKeyCode() == b.GetKeyCode();
}

// The key part of a menu item's text, as the toolkit reads it to make the item's shortcut.
wxAcceleratorEntry MenuItemKey(const wxString& text)
{
    // Serves both a bare key from the list and a whole menu label. A text that cannot be read
    // fails the test but still returns an entry, so the caller's loop goes on.
    wxAcceleratorEntry key;
    EXPECT_TRUE(key.FromString(text)) << text;
    return key;
}
} // namespace

TEST(EditorKeys, EveryKeyIsWrittenAsTheToolkitReadsIt)
{
    for (const EditorKey& key : EDITOR_KEYS)
    {
        if (key.keyCode == 0)
            continue; // a family of keys, for the reader alone
        const wxAcceleratorEntry read = MenuItemKey(key.keys);
        EXPECT_EQ(read.GetFlags(), key.flags) << key.keys;
        EXPECT_EQ(read.GetKeyCode(), key.keyCode) << key.keys;
    }
}

TEST(EditorKeys, ViewMenuShowsTheKeyThatGivesEachCommand)
{
    const std::vector<wxAcceleratorEntry> accelerators = FrameAccelerators();
    for (const EditorKey& item : EDITOR_KEYS)
    {
        if (item.label == nullptr)
            continue;
        const wxString text = ViewMenuLabel(item);
        const wxAcceleratorEntry shown = MenuItemKey(text);
        bool frameGives = false;
        bool frameTakes = false;
        // Looks through the whole table, since the two answers differ: frameTakes is true if the
        // key is there with any command, frameGives only if it is there with this item's command.
        for (const wxAcceleratorEntry& accelerator : accelerators)
        {
            frameTakes = frameTakes || SameKey(accelerator, shown);
            frameGives = frameGives ||
                         (SameKey(accelerator, shown) && accelerator.GetCommand() == item.command);
        }
        if (item.owner == KeyOwner::Frame)
        {
            EXPECT_TRUE(frameGives) << text << ": the frame's table gives the command by that key";
        }
        else
        {
            // The view's own keys: a window-wide shortcut would take them first.
            EXPECT_FALSE(frameTakes) << text;
            // These keys are not in the frame's table, so the label is checked against the entry's
            // own flags and code instead.
            EXPECT_EQ(shown.GetFlags(), item.flags) << text;
            EXPECT_EQ(shown.GetKeyCode(), item.keyCode) << text;
        }
    }
}

TEST(EditorKeys, AFrameShortcutMeansOneThing)
{
    // Only the first of a pair must belong to the frame, so its key may not recur among the
    // slider's or view's keys either. Ordered pairs are needed for that. Entries with key code 0
    // are left out, as they would all look alike.
    for (std::size_t a = 0; a < EDITOR_KEYS.size(); ++a)
        for (std::size_t b = 0; b < EDITOR_KEYS.size(); ++b)
        {
            const EditorKey& first = EDITOR_KEYS[a];
            const EditorKey& second = EDITOR_KEYS[b];
            if (a != b && first.owner == KeyOwner::Frame && first.keyCode != 0)
            {
                EXPECT_FALSE(first.flags == second.flags && first.keyCode == second.keyCode)
                    << first.keys << " is listed twice";
            }
        }
}

TEST(EditorKeys, ReadmeShortcutTableHasEveryKeyAndNoOther)
{
    const std::vector<std::string> readme = SourceLines("README.md");
    // Tells an unreadable file from a README that merely lacks keys.
    ASSERT_FALSE(readme.empty()) << "README.md in " << TEVUN_SOURCE_DIR;
    ExpectTheListedKeys(ReadmeKeys(readme), "the README's table");
}

TEST(EditorKeys, ManualPageHasEveryKeyAndNoOther)
{
    const std::vector<std::string> page = SourceLines("packaging/tevun-editor.1.in");
    ASSERT_FALSE(page.empty()) << "packaging/tevun-editor.1.in in " << TEVUN_SOURCE_DIR;
    ExpectTheListedKeys(ManualPageKeys(page), "tevun-editor(1)");
}
